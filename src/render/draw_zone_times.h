#pragma once

#include <QImage>
#include <QString>

#include <ctime>

class CVOSettings;

namespace render {

// The latitudes of the band the zone times are written in: along the top of the map, or along
// the bottom when the desktop's panel runs along the top of the screen.
struct ZoneBand {
    float upper;
    float lower;
};
ZoneBand ZoneTimesBand(bool panelAlongTop);

// The user's short time format with any seconds taken out: how the zone times are written.
QString ZoneTimeFormat();

// The local time `hours` from the base time (seconds since the epoch, read as UTC), in the
// user's short time format without seconds.
QString ZoneTimeText(std::time_t base, int hours);

// Writes the time `now` (seconds since the epoch) of each of the 24 hour zones over its zone,
// in the zone font and colour of the settings, sized for a screen of device pixel ratio
// `pixelRatio`; along the bottom when a panel runs along the top of the screen.
void DrawZoneTimes(QImage& bmOut, float leftLongitude, float degreesPerColumn,
                   const CVOSettings& settings, std::time_t now, bool panelAlongTop,
                   qreal pixelRatio = 1.0);

} // namespace render
