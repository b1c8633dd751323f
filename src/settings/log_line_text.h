#pragma once

#include <QString>
#include <QStringView>

// A message as it may stand on one line of the log or of a terminal, whatever text from outside
// (a server's answer, a file) it carries: every control character is shown escaped, so that a
// message is always one line and can neither forge another line nor drive the terminal it is
// shown on. Line feed, carriage return and tab become "\n", "\r" and "\t"; the other C0
// controls, DEL and the C1 controls (U+0080 to U+009F) become "\xNN" with two upper-case hex
// digits (ESC is "\x1B"); so does each byte of a file name that is not UTF-8 (see
// platform/file_name.h: "caf\xE9.jpg"). Every other character stays as it is.
QString LogLineText(QStringView message);
