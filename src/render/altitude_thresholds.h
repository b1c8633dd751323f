#pragma once

#include "render/day_night_pixel.h"

namespace render {

// The altitude grows with its sine x, so the bands can be told from x alone: every x from
// `dayFrom` up is day and every x up to `nightTo` is night, exactly as the arcsine would
// decide. Only the x between them (twilight) need the arcsine. When no x gives a band, its
// bound is an infinity that no x passes.
struct AltitudeSineThresholds {
    float dayFrom = 0;
    float nightTo = 0;
};

// Finds the two bounds for a render's bands by bisection over the single-precision values
// in [-1, 1].
AltitudeSineThresholds FindAltitudeSineThresholds(const DayNightMix& mix);

} // namespace render
