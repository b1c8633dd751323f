#include "render/draw_locations.h"

#include "render/draw_place.h"
#include "render/locations_file.h"
#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"

#include <QFile>

namespace render {
namespace {

// A list of places is a few kilobytes; past this the rest of the file is left unread.
constexpr qint64 kMaxLocationsBytes = 4 * 1024 * 1024;

} // namespace

void DrawLocations(QImage& bmOut, float leftLongitude, float degreesPerColumn,
                   const CVOSettings& settings, qreal pixelRatio) {
    const QString path = settings.GetPathLocations();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    qint64 read = 0;
    while (!file.atEnd()) {
        QByteArray line = file.readLine(kMaxLocationsBytes - read + 1);
        if (line.isEmpty() && file.error() != QFileDevice::NoError)
            return;
        read += line.size();
        if (read > kMaxLocationsBytes) {
            WriteLog(
                QStringLiteral("%1 is larger than %2 bytes; the places after that were not drawn.")
                    .arg(path)
                    .arg(kMaxLocationsBytes),
                settings);
            return;
        }
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (const auto place = ParseLocationLine(DecodeLocationLine(line)))
            DrawPlace(place->longitude, place->latitude, place->name, bmOut, leftLongitude,
                      degreesPerColumn, settings, pixelRatio);
    }
}

} // namespace render
