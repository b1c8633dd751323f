/*
 * Finds and reads what the program leaves in the test's home; the image path is built from
 * XDG_DATA_HOME at each call.
 */
#include "support/user_files.h"

#include "support/temp_home.h"

#include <QtGlobal>

namespace testsupport {

QString CurrentImagePath() {
    return qEnvironmentVariable("XDG_DATA_HOME") +
           QStringLiteral("/Vantrel Software/Orbilune/Vantrel Orbilune Current Image.bmp");
}

QStringList StampedLogMessages(const QString& logFile) {
    QStringList messages;
    for (const QString& line : QString::fromUtf8(ReadFile(logFile)).split(u'\n')) {
        // A stamped line has a colon at index 23 and its message from index 25.
        if (line.size() > 25 && line[23] == u':')
            messages << line.mid(25).trimmed();
    }
    return messages;
}

} // namespace testsupport
