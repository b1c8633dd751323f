#include "render/altitude_thresholds.h"
#include "render/solar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace render;

namespace {

Band BandAt(const DayNightMix& mix, float x) {
    return BandOf(mix, AltitudeOfSine(x));
}

TEST(AltitudeThresholds, TheBoundsSplitTheSinesExactlyWhereTheArcsineWould) {
    for (float sunset : {0.0f, 0.5f, 6.0f, 17.25f, 89.0f}) {
        SCOPED_TRACE(sunset);
        const DayNightMix mix = MakeDayNightMix(sunset, 25, 0);
        const AltitudeSineThresholds t = FindAltitudeSineThresholds(mix);
        const float below = std::nextafter(t.dayFrom, -2.0f);
        const float above = std::nextafter(t.nightTo, 2.0f);
        EXPECT_EQ(BandAt(mix, t.dayFrom), Band::Day);
        EXPECT_NE(BandAt(mix, below), Band::Day);
        EXPECT_EQ(BandAt(mix, t.nightTo), Band::Night);
        EXPECT_NE(BandAt(mix, above), Band::Night);
        // Sines a hair past +-1 still fall on the right side of the bounds.
        EXPECT_GE(1.0000001f, t.dayFrom);
        EXPECT_LE(-1.0000001f, t.nightTo);
        if (sunset == 0.0f) // no twilight: the two bounds are neighbours
            EXPECT_EQ(above, t.dayFrom);
        else
            EXPECT_EQ(BandAt(mix, above), Band::Twilight);
    }
}

TEST(AltitudeThresholds, ABandNoSineReachesGetsAnInfiniteBound) {
    // Above the largest altitude nothing is day; then everything is night or twilight.
    const AltitudeSineThresholds t = FindAltitudeSineThresholds(MakeDayNightMix(91.0f, 25, 0));
    EXPECT_EQ(t.dayFrom, std::numeric_limits<float>::infinity());
    EXPECT_EQ(t.nightTo, -std::numeric_limits<float>::infinity());
}

} // namespace
