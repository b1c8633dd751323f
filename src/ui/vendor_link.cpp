/*
 * Turns a label into a link to the vendor's site or to a local help page, depending on the host in
 * the vendor address.
 */
#include "ui/vendor_link.h"

#include "net/service_hosts.h"
#include "ui/hyperlink_label.h"
#include "ui/program_files.h"

#include <QLabel>
#include <QUrl>

bool VendorAddressIsLoopback() {
    return IsLoopbackAddress(net::VendorServerUrl());
}

bool IsLoopbackAddress(const QString& address) {
    // Only the parsed host counts: QUrl drops the brackets of "[::1]", and an address without a
    // scheme has an empty host, which gives false.
    const QString host = QUrl(address).host();
    return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           host.startsWith(QStringLiteral("127.")) || host == QStringLiteral("::1");
}

void MakeVendorLink(QLabel* label, const QString& path, const QString& helpText,
                    const QString& helpTopic) {
    if (!label)
        return;
    if (VendorAddressIsLoopback()) {
        label->setText(helpText);
        SubclassHyperlink(label, [helpTopic] { OpenHelpPage(helpTopic); });
        return;
    }
    label->setText(net::VendorServerUrl() + path);
    SubclassHyperlink(label);
}
