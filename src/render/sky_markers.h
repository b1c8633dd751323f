#pragma once

#include "platform/system_time.h"

#include <QImage>

namespace render {

// The points of the Earth under the Sun and under the Moon, marked on the map: small discs
// drawn with the painter (no font needed), each with a dark rim so that it reads on the day
// side and on the night side alike. Their radius is 7 pixels times the device pixel ratio of
// the screen the picture is for (the labels' ratio, 1 to 8).

// The mark's radius in pixels for a device pixel ratio.
qreal SkyMarkerRadius(qreal pixelRatio);

// A small Sun (a yellow disc with eight short rays) at the sub-solar point of `utc`, placed with
// the Sun of the day/night pass.
void DrawSunPoint(QImage& bmOut, const platform::SystemTime& utc, float leftLongitude,
                  float degreesPerColumn, qreal pixelRatio);

// A small Moon at the sub-lunar point of `utc` with its true phase: the lit part as large as
// its illuminated fraction, on the side that faces the sub-solar point on the map.
void DrawMoon(QImage& bmOut, const platform::SystemTime& utc, float leftLongitude,
              float degreesPerColumn, qreal pixelRatio);

} // namespace render
