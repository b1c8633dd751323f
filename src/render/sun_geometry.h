#pragma once

#include "platform/system_time.h"

namespace render {

// Where the Sun stands at one instant, in the terms the day/night pass needs: its right
// ascension, the sidereal angle, and the sine and cosine of its declination.
struct SunGeometry {
    float rightAscension = 0;
    float declination = 0;
    float sidereal = 0;
    float sinDecl = 0;
    float cosDecl = 0;
};

SunGeometry SunGeometryAt(const platform::SystemTime& utc);

} // namespace render
