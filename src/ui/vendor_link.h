#pragma once

class QLabel;
class QString;

// Makes `label` a hyperlink to `path` ("/link/?link=2001", or empty for the home page) on the
// vendor's web site. Where the vendor address is a loopback one, as the built-in default is,
// there is no web site to show: the label then reads `helpText` and opens the program's own
// help page `helpTopic` ("images.htm") instead.
void MakeVendorLink(QLabel* label, const QString& path, const QString& helpText,
                    const QString& helpTopic);

// Whether the vendor address names this machine (127.0.0.0/8, ::1 or "localhost").
bool VendorAddressIsLoopback();

// Whether the web address `address` names this machine (127.0.0.0/8, ::1 or "localhost").
bool IsLoopbackAddress(const QString& address);
