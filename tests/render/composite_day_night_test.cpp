/*
 * Checks CompositeDayNight, which mixes a night image and optional clouds into the day image in
 * place. One test compares it pixel for pixel with ReferenceComposite on the same noise; the
 * others use plain colours and a known date, so the expected pixels can be worked out by hand.
 * Column longitudes and unusable bitmaps have tests of their own.
 */
#include "render/composite_day_night.h"

#include "render/column_longitudes.h"
#include "render/day_night_pixel.h"
#include "render/reference_composite.h"
#include "render/solar.h"
#include "settings/vo_settings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace render;
using platform::SystemTime;

namespace {

SystemTime At(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute = 0) {
    SystemTime t;
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    return t;
}

QImage Filled(int width, int height, uint32_t pixel) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(pixel);
    return image;
}

// A bitmap of varied pixels, alpha included, the same for the same seed.
QImage Noise(int width, int height, uint32_t seed) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The product wraps at 32 bits, which unsigned arithmetic allows, and the whole word
            // becomes the pixel, so the alpha varies as well.
            seed = seed * 1664525u + 1013904223u;
            row[x] = seed;
        }
    }
    return image;
}

// Holds the settings for one pass. CompositeDayNight takes them as they are, while the reference
// pass needs the mix made from them.
struct Scene {
    CVOSettings settings;
    Scene(float sunset, uint32_t maxNightTrans, uint32_t cloudColour = 0x00C0C0C0) {
        settings.SetSunset(sunset);
        settings.SetMaxNightTrans(maxNightTrans);
        settings.SetColorClouds(cloudColour);
    }
    // Reads the values back from the settings rather than keeping the constructor's arguments, so
    // both passes work from the same stored numbers.
    DayNightMix Mix() const {
        return MakeDayNightMix(settings.GetSunset(), settings.GetMaxNightTrans(),
                               settings.GetColorClouds());
    }
};

TEST(CompositeDayNight, MatchesTheStraightforwardPassPixelForPixel) {
    // Between them the cases cover a whole turn, a start just short of 180 that crosses it on the
    // second column, a span of more than a turn (211 columns of 2.5 degrees), no twilight band at
    // all, one of 90 degrees, and night settings from 0 to 100.
    const struct {
        SystemTime utc;
        int width, height;
        float left, perColumn;
        float sunset;
        uint32_t maxNightTrans;
    } cases[] = {
        {At(2006, 12, 21, 0), 360, 180, -180.0f, 1.0f, 6.0f, 25},
        {At(2006, 6, 21, 12), 97, 41, -180.0f, 360.0f / 97, 6.0f, 25},
        {At(2006, 3, 20, 18), 128, 64, 179.9f, 0.3f, 0.0f, 0},
        {At(2024, 7, 4, 15, 30), 211, 67, -37.5f, 2.5f, 17.5f, 90},
        {At(2031, 9, 23, 6, 45), 150, 150, -90.0f, 0.9f, 90.0f, 100},
        {At(1899, 1, 1, 0), 40, 20, -180.0f, 9.0f, 6.0f, 25}, // out of range: Julian day 0
        // Large enough for the pass to be split in bands over the cores.
        {At(2006, 12, 21, 6), 1024, 600, -180.0f, 360.0f / 1024, 6.0f, 25},
    };
    for (const auto& c : cases) {
        for (bool withClouds : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.utc.wYear << "-" << c.utc.wMonth << "-" << c.utc.wDay << " "
                         << c.width << "x" << c.height << (withClouds ? " clouds" : ""));
            // The three bytes of the cloud colour differ, so swapped channels would show:
            // 0x00406080 becomes the tint 0xFF806040.
            Scene scene(c.sunset, c.maxNightTrans, 0x00406080);
            const QImage day = Noise(c.width, c.height, 1);
            const QImage night = Noise(c.width, c.height, 2);
            const QImage clouds = Noise(c.width, c.height, 3);
            // Each pass writes into the image it is given, so each needs its own copy of the day.
            QImage fast = day.copy(), reference = day.copy();
            // The clouds image is passed in both rounds; without clouds only the flag changes, and
            // the reference gets a null pointer instead.
            CompositeDayNight(fast, night, c.utc, c.left, c.perColumn, scene.settings, clouds,
                              withClouds ? 1 : 0);
            testsupport::ReferenceComposite(reference, night, c.utc, c.left, c.perColumn,
                                            scene.Mix(), withClouds ? &clouds : nullptr);
            ASSERT_EQ(fast, reference);
            EXPECT_NE(fast, day) << "the pass changed nothing, so this compares nothing";
        }
    }
}

TEST(CompositeDayNight, TheLitHemisphereIsUnderTheSun) {
    // 2006-12-21 00:00 UTC: the Sun stands over about 179.5 east, at -23.4 latitude.
    Scene scene(6.0f, 0);
    // The alpha of 0x80 tells an untouched day pixel from one that was mixed, since mixing makes
    // it opaque.
    QImage out = Filled(360, 180, 0x80FFFFFF); // a half-transparent white day
    const QImage night = Filled(360, 180, 0x00000000);
    CompositeDayNight(out, night, At(2006, 12, 21, 0), -180.0f, 1.0f, scene.settings, QImage(), 0);
    // One pixel is one degree, with north at the top: column x lies at x - 180 degrees and row 90
    // at the equator.
    const int equator = 90;
    EXPECT_EQ(out.pixel(359, equator), 0x80FFFFFFu) << "179 east: day, alpha kept";
    EXPECT_EQ(out.pixel(0, equator), 0x80FFFFFFu) << "180 west: day";
    EXPECT_EQ(out.pixel(180, equator), 0xFF000000u) << "0: night, opaque";
    // With the Sun at -23.4 latitude it stands about 23 degrees below the horizon here, well past
    // the 6 degrees where night begins.
    EXPECT_EQ(out.pixel(180, 0), 0xFF000000u) << "the north pole is in its polar night";
    EXPECT_EQ(out.pixel(180, 179), 0x80FFFFFFu) << "and the south in its polar day";
    // Twilight at the terminator on the equator, near 90 degrees either side of the Sun.
    const uint32_t dusk = out.pixel(270, equator); // about 90 east
    EXPECT_EQ(dusk >> 24, 0xFFu);
    // The Sun is about 89.5 degrees of longitude away, so its altitude is near 0, inside the
    // twilight band. White day over black night must then give a grey strictly between the two.
    EXPECT_GT(dusk & 0xFF, 0u);
    EXPECT_LT(dusk & 0xFF, 0xFFu);
}

TEST(CompositeDayNight, ColumnLongitudesAreReducedOnceWhenPast180) {
    const std::vector<float> wrap = ColumnLongitudes(179.9f, 0.3f, 3);
    ASSERT_EQ(wrap.size(), 3u);
    EXPECT_EQ(wrap[0], 179.9f);
    EXPECT_FLOAT_EQ(wrap[1], -179.8f);
    EXPECT_FLOAT_EQ(wrap[2], -179.5f);
    // Exactly 180 is kept and only what lies beyond is reduced: 180.5 becomes -179.5.
    EXPECT_EQ(ColumnLongitudes(179.5f, 0.5f, 3), (std::vector<float>{179.5f, 180.0f, -179.5f}));
    // A span wider than a turn is reduced again each time it passes 180.
    const std::vector<float> wide = ColumnLongitudes(-180.0f, 100.0f, 8);
    // The step after 120 is 220, which becomes -140, and counting goes on from there.
    EXPECT_EQ(wide, (std::vector<float>{-180, -80, 20, 120, -140, -40, 60, 160}));
}

TEST(CompositeDayNight, MissingOrMismatchedBitmapsLeaveThePixelsAlone) {
    Scene scene(6.0f, 25);
    const QImage day = Noise(20, 10, 7);
    const QImage night = Filled(20, 10, 0xFF000000);
    const SystemTime utc = At(2010, 1, 1, 0);
    const struct {
        const char* what;
        QImage night;
        QImage clouds;
        int cloudsLoaded;
    } cases[] = {
        {"no night", QImage(), QImage(), 0},
        {"smaller night", Filled(20, 9, 0xFF000000), QImage(), 0},
        {"night of another format", night.convertToFormat(QImage::Format_RGB888), QImage(), 0},
        {"clouds promised but missing", night, QImage(), 1},
        {"clouds of another size", night, Filled(21, 10, 0xFFFFFFFF), 1},
    };
    for (const auto& c : cases) {
        QImage out = day.copy();
        CompositeDayNight(out, c.night, utc, -180.0f, 18.0f, scene.settings, c.clouds,
                          c.cloudsLoaded);
        // Unusable clouds stop the whole pass; the night is not mixed in without them.
        EXPECT_EQ(out, day) << c.what;
    }
    QImage none;
    CompositeDayNight(none, night, utc, -180.0f, 18.0f, scene.settings, QImage(), 0);
    EXPECT_TRUE(none.isNull());

    // Clouds that are there but not flagged as loaded are ignored.
    QImage plain = day.copy(), flagged = day.copy();
    CompositeDayNight(plain, night, utc, -180.0f, 18.0f, scene.settings, QImage(), 0);
    // The clouds fit and are white, so they would show if a flag of 2 counted as loaded.
    CompositeDayNight(flagged, night, utc, -180.0f, 18.0f, scene.settings,
                      Filled(20, 10, 0xFFFFFFFF), 2);
    EXPECT_EQ(flagged, plain);
    // Guards the comparison above, which would also hold if neither pass had done anything.
    EXPECT_NE(plain, day);
}

TEST(CompositeDayNight, WhiteCloudsShowTheTintByDayAndItsDimmedShareByNight) {
    Scene scene(6.0f, 25);
    QImage out = Filled(360, 180, 0x12345678);
    CompositeDayNight(out, Filled(360, 180, 0xFF000000), At(2006, 12, 21, 0), -180.0f, 1.0f,
                      scene.settings, Filled(360, 180, 0xFFFFFFFF), 1);
    EXPECT_EQ(out.pixel(359, 90), 0xFFC0C0C0u);
    // A night share of 25 % leaves a quarter of the tint: 0xC0 is 192, and 192 / 4 = 48, which is
    // 0x30.
    EXPECT_EQ(out.pixel(180, 90), 0xFF303030u);
}

} // namespace
