#pragma once

#include "net/aurora_forecast.h"
#include "platform/system_time.h"

#include <QImage>

namespace render {

// Lays the aurora forecast over the map as a soft green glow: the probability is interpolated
// between the grid's points (bilinearly, across the 0/360 meridian too), and the glow's opacity
// follows it, full from 50 % up. It is strongest on the night side: where the Sun of `utc` is up
// the glow keeps a quarter of its opacity, with a ramp across the twilight. Columns and rows
// are placed as in the day/night pass (see CompositeDayNight), so rotation, fitting and
// monitors place it as every other layer.
void DrawAurora(QImage& bmOut, const net::AuroraForecast& forecast, const platform::SystemTime& utc,
                float leftLongitude, float degreesPerColumn);

} // namespace render
