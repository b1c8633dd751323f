/*
 * Checks that mixing pixels with integer shares gives exactly the bytes of the floating-point
 * mixes. The tests run through the cloud covers and night percentages with many pixel values,
 * since a single rounding difference would be visible only at certain inputs.
 */
#include "render/fixed_point_mix.h"

#include <gtest/gtest.h>

using namespace render;

namespace {

// Three different bytes from one, so that every channel sees a different value.
uint32_t Spread(uint32_t v) {
    // For example, 100 gives red 100, green 155 and blue 188 (700 modulo 256).
    return 0xFF000000u | v << 16 | (255 - v) << 8 | ((v * 7) & 255);
}

// Equal channels make the mean c itself, so CoverOf(Grey(c)) belongs to entry c of the table.
uint32_t Grey(uint32_t c) {
    return c << 16 | c << 8 | c;
}

TEST(FixedPointMix, CloudCoverIsExactForEveryMean) {
    const FixedCoverTable table = MakeFixedCoverTable();
    for (uint32_t c = 0; c < 256; ++c) {
        const CloudCover cover = CoverOf(Grey(c));
        ASSERT_EQ(FixedShare(cover.opacity), table.byMean[c].first) << c;
        ASSERT_EQ(FixedShare(cover.clear), table.byMean[c].second) << c;
    }
    EXPECT_EQ(CloudMean(0x00FF0000u), 85u);
    // The alpha is left out and the fraction dropped: 764 / 3 is 254.67.
    EXPECT_EQ(CloudMean(0xFFFFFFFEu), 254u);
}

TEST(FixedPointMix, DayCloudMixMatchesForEveryCoverPixelAndTint) {
    const FixedCoverTable table = MakeFixedCoverTable();
    for (uint32_t c = 0; c < 256; ++c) {
        const CloudCover cover = CoverOf(Grey(c));
        // The table holds opacity first, but here the pixel comes first in the mix, so the clear
        // share must lead.
        const FixedShares fixed{table.byMean[c].second, table.byMean[c].first};
        for (uint32_t p = 0; p < 256; ++p)
            for (uint32_t t = 0; t < 256; t += 3)
                ASSERT_EQ(FixedMix(fixed, Spread(p), Spread(t)),
                          DayCloudMix(cover, Spread(p), Spread(t)))
                    << c << " " << p << " " << t;
    }
}

TEST(FixedPointMix, NightMixesMatchForEverySettingInRange) {
    const FixedCoverTable table = MakeFixedCoverTable();
    for (uint32_t percent = 0; percent <= 100; ++percent) {
        const DayNightMix mix = MakeDayNightMix(6.0f, percent, 0x00A0C0E0);
        const MixShares shares = SharesOf(mix.nightFloor);
        const auto fixed = FixedSharesOf(shares.night, shares.day);
        ASSERT_TRUE(fixed) << percent;
        for (uint32_t p = 0; p < 256; ++p)
            for (uint32_t q = 0; q < 256; ++q)
                ASSERT_EQ(FixedMix(*fixed, Spread(q), Spread(p)),
                          TwilightMix(shares, Spread(p), Spread(q)))
                    << percent << " " << p << " " << q;

        // Full cover over black leaves just the dimmed tint, which stays the same for every cover
        // and pixel of this percentage.
        const uint32_t tint = NightCloudMix({1.0, 0.0}, mix.nightFloor, 0, mix.cloudTint);
        for (uint32_t c = 0; c < 256; ++c)
            for (uint32_t m = 0; m < 256; ++m)
                ASSERT_EQ(FixedMix(table.byMean[c], tint, Spread(m)),
                          NightCloudMix(CoverOf(Grey(c)), mix.nightFloor, Spread(m), mix.cloudTint))
                    << percent << " " << c << " " << m;
    }
}

TEST(FixedPointMix, SharesWithoutAnIntegerFormAreRefused) {
    EXPECT_FALSE(FixedShare(1e-12)); // finer than 2^-32
    EXPECT_FALSE(FixedShare(-0.25)); // negative (a floor above 255)
    EXPECT_TRUE(FixedShare(0.25));
    // The sum of 1.25 would take a byte of 255 to 318.
    EXPECT_FALSE(FixedSharesOf(1.0, 0.25)); // could carry a byte past 255
}

} // namespace
