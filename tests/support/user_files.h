#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// Where a live render writes the current image (the BMP) in the test's home.
QString CurrentImagePath();

// The messages of a diagnostic log file, without their time stamps; lines without a stamp
// (the inner lines of a dump) are left out.
QStringList StampedLogMessages(const QString& logFile);

} // namespace testsupport
