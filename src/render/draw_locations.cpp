/*
 * Streams the places of the settings' locations file onto the map: each line that parses goes
 * through a callback straight to one PlacePainter, and a limit met on the way is logged. Since
 * places are painted as they are read, those ahead of a read failure or a limit stay on the
 * picture.
 */
#include "render/draw_locations.h"

#include "platform/data_file.h"
#include "render/draw_place.h"
#include "render/locations_file.h"
#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"

#include <QFile>

namespace render {

void DrawLocations(QImage& bmOut, float leftLongitude, float degreesPerColumn,
                   const CVOSettings& settings, qreal pixelRatio) {
    const QString path = settings.GetPathLocations();
    platform::DataFile data(path);
    QFile file;
    if (!data.TakeInto(file)) {
        // Other refusals end the draw without a log line.
        if (data.Refusal() == platform::DataFileRefusal::NotRegular)
            WriteLog(
                QStringLiteral("%1 is not a regular file; the places were not drawn.").arg(path),
                settings);
        return;
    }
    // One painter serves the whole file. It starts at the first named place, so a file without
    // places leaves the bitmap untouched.
    PlacePainter painter(bmOut, leftLongitude, degreesPerColumn, settings, pixelRatio);
    const LocationsEnd end = ReadLocations(
        file, kMaxLocationsBytes,
        [&](const Place& place) { painter.Draw(place.longitude, place.latitude, place.name); },
        kMaxLocations);
    if (end == LocationsEnd::TooLarge)
        WriteLog(QStringLiteral("%1 is larger than %2 bytes; the places after that were not drawn.")
                     .arg(path)
                     .arg(kMaxLocationsBytes),
                 settings);
    if (end == LocationsEnd::TooMany)
        WriteLog(QStringLiteral("%1 names more than %2 places; the places after that were not "
                                "drawn.")
                     .arg(path)
                     .arg(kMaxLocations),
                 settings);
}

} // namespace render
