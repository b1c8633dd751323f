/*
 * Reads the program folder's list with the same size limit, decoding and parsing as a downloaded
 * one, and reports failures in `problem`.
 */
#include "net/shipped_clouds_list.h"

#include "net/clouds_list.h"
#include "net/server_text.h"
#include "platform/http.h"
#include "settings/vo_settings.h"

#include <QFile>

namespace net {

ShippedCloudsList ReadShippedCloudsList() {
    ShippedCloudsList list;
    const QString folder = GetProgramFolder();
    if (folder.isEmpty()) {
        list.problem = QStringLiteral("the program folder is unknown");
        return list;
    }
    // Set before opening, so that a failure can be logged with the path.
    list.path = folder + QStringLiteral("/clouds.txt");
    QFile file(list.path);
    if (!file.open(QIODevice::ReadOnly)) {
        list.problem = file.errorString();
        return list;
    }
    const qint64 limit = platform::kHttpMaxServerListBytes;
    // The one extra byte tells a file of exactly the limit, which is accepted, from a larger one,
    // without reading all of it.
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        list.problem = file.errorString();
        return list;
    }
    if (bytes.size() > limit) {
        list.problem = QStringLiteral("larger than %1 bytes").arg(limit);
        return list;
    }
    list.urls = ParseCloudsList(DecodeServerText(bytes));
    return list;
}

} // namespace net
