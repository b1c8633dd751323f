#include "render/day_night_pixel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace render;

namespace {

constexpr uint32_t kGrey = 0x00C0C0C0; // the default cloud colour

TEST(DayNightPixel, SettingsBecomeFloorSlopeAndTint) {
    const DayNightMix standard = MakeDayNightMix(6.0f, 25, kGrey);
    EXPECT_EQ(standard.nightFloor, 63.75f);
    EXPECT_EQ(standard.slope, 15.9375f);
    EXPECT_EQ(standard.cloudTint, 0xFFC0C0C0u);
    EXPECT_EQ(MakeDayNightMix(6.0f, 100, kGrey).nightFloor, 255.0f);
    // A colour is 0x00BBGGRR; the tint is an ARGB word.
    EXPECT_EQ(MakeDayNightMix(6.0f, 25, 0x00332211).cloudTint, 0xFF112233u);
}

TEST(DayNightPixel, BandsByAltitude) {
    const DayNightMix six = MakeDayNightMix(6.0f, 25, kGrey);
    const DayNightMix none = MakeDayNightMix(0.0f, 25, kGrey);
    const struct {
        const DayNightMix& mix;
        float altitude;
        Band band;
    } cases[] = {
        {six, 6.0f, Band::Day},
        {six, 5.999f, Band::Twilight},
        {six, 0.0f, Band::Twilight},
        {six, -5.999f, Band::Twilight},
        {six, -6.0f, Band::Night},
        {six, std::nanf(""), Band::Night},
        // Without a twilight band the horizon itself is day, and nothing is twilight.
        {none, 0.0f, Band::Day},
        {none, -0.0f, Band::Day},
        {none, -1e-30f, Band::Night},
        {none, 1e-30f, Band::Day},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BandOf(c.mix, c.altitude), c.band) << c.mix.sunset << " " << c.altitude;
}

TEST(DayNightPixel, WithoutCloudsDayStaysAndTheRestIsAnOpaqueMix) {
    const uint32_t day = 0x40C86432;   // alpha 0x40, (200, 100, 50)
    const uint32_t night = 0x000ADCFF; // alpha 0, (10, 220, 255)
    const struct {
        float sunset;
        uint32_t maxNightTrans;
        float altitude;
        uint32_t expected;
    } cases[] = {
        {6.0f, 25, 10.0f, day},           // day keeps its alpha
        {6.0f, 25, -2.5f, 0xFF63A39Eu},   // twilight: w = 63.75 + 3.5 * 15.9375
        {6.0f, 25, -30.0f, 0xFF39BECBu},  // night: w = 63.75, a = 0.25, b = 0.75
        {6.0f, 100, -2.5f, 0xFFC86432u},  // the night image never shows ...
        {6.0f, 100, -30.0f, 0xFFC86432u}, // ... and only the alpha changes
        {6.0f, 0, -30.0f, 0xFF0ADCFFu},   // full night is the night image alone
        {0.0f, 25, 0.0f, day},            // no band: the horizon is day
    };
    for (const auto& c : cases) {
        const DayNightMix mix = MakeDayNightMix(c.sunset, c.maxNightTrans, kGrey);
        EXPECT_EQ(ShadePixel(mix, c.altitude, day, night), c.expected)
            << c.sunset << " " << c.maxNightTrans << " " << c.altitude;
    }
}

TEST(DayNightPixel, SingleShareRoundingCanTakeOneOffEqualInputs) {
    // With 90 % the shares add up to just under 1: white over white comes out 254.
    const DayNightMix mix = MakeDayNightMix(6.0f, 90, kGrey);
    EXPECT_EQ(ShadePixel(mix, -30.0f, 0xFFFFFFFF, 0xFFFFFFFF), 0xFFFEFEFEu);
    EXPECT_EQ(ShadePixel(MakeDayNightMix(6.0f, 25, kGrey), -30.0f, 0xFFFFFFFF, 0xFFFFFFFF),
              0xFFFFFFFFu);
}

TEST(DayNightPixel, CloudsCoverByTheMeanOfTheirChannels) {
    const DayNightMix mix = MakeDayNightMix(6.0f, 25, kGrey);
    const uint32_t day = 0x40C86432, night = 0x000ADCFF;
    const struct {
        float altitude;
        uint32_t cloud;
        uint32_t expected;
    } cases[] = {
        // White clouds: day becomes the tint, night the tint dimmed by w / 255 (192 / 4 = 48).
        {10.0f, 0xFFFFFFFF, 0xFFC0C0C0u},
        {-30.0f, 0xFFFFFFFF, 0xFF303030u},
        // No clouds at all: day only turns opaque, night is the plain mix.
        {10.0f, 0x00000000, 0xFFC86432u},
        {-30.0f, 0x00000000, 0xFF39BECBu},
        // A coloured cloud (0x60, 0x90, 0x30) covers by its mean 0x60; its alpha is ignored.
        {10.0f, 0x00609030, 0xFFC48667u},
        {-2.5f, 0x00609030, 0xFF5F8784u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShadeCloudedPixel(mix, c.altitude, day, night, c.cloud), c.expected)
            << c.altitude << " " << std::hex << c.cloud;
}

} // namespace
