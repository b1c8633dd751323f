#include "render/solar.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace render;

namespace {

TEST(Solar, ConversionConstantsAreTheSingleValues) {
    EXPECT_EQ(double(kDegToRad), 0.01745329238474369);
    EXPECT_EQ(double(kRadToDeg), 57.2957763671875);
}

TEST(Solar, NormalizeDegreesTurnsByWholeTurns) {
    const struct {
        float in, out;
    } cases[] = {
        {0.0f, 0.0f},
        {359.5f, 359.5f},
        {360.0f, 0.0f},
        {-0.5f, 359.5f},
        {-360.0f, 0.0f},
        {725.0f, 5.0f},
        {-725.0f, 355.0f},
        // The tiniest negative angle rounds up to 360 after one turn, and then back to 0.
        {-1e-6f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeDegrees(c.in), c.out) << c.in;
}

TEST(Solar, DegreeQuadrant) {
    const struct {
        float in;
        int quadrant;
    } cases[] = {
        {0.0f, 1},    {89.99f, 1}, {90.0f, 2},  {179.99f, 2}, {180.0f, 3},        {270.0f, 4},
        {359.99f, 4}, {-0.01f, 4}, {-90.0f, 4}, {450.0f, 2},  {std::nanf(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DegreeQuadrant(c.in), c.quadrant) << c.in;
}

TEST(Solar, JulianDayIsSinglePrecisionOverItsRangeAndZeroOutsideIt) {
    const struct {
        uint32_t year, month, day, hour, minute, second;
        float jd;
    } cases[] = {
        {2000, 1, 1, 12, 0, 0, 2451545.0f},
        {1900, 3, 1, 0, 0, 0, 2415079.5f},
        // A quarter-day step at present dates: a second before midnight rounds to midnight.
        {2099, 12, 31, 23, 59, 59, 2488069.5f},
        {2006, 12, 21, 0, 0, 0, 2454090.5f},
        {2006, 3, 20, 18, 0, 0, 2453815.25f},
        // Hour 25 is counted: a day and an hour after 2000-01-01 00:00.
        {2000, 1, 1, 25, 0, 0, 2451545.5f},
        // 31 February is counted arithmetically, as 3 March.
        {2001, 2, 31, 0, 0, 0, 2451971.5f},
        {2001, 3, 3, 0, 0, 0, 2451971.5f},
        {1900, 2, 28, 12, 0, 0, 0.0f},
        {1899, 12, 31, 0, 0, 0, 0.0f},
        {2100, 1, 1, 0, 0, 0, 0.0f},
        {2100, 6, 1, 0, 0, 0, 0.0f},
        {2006, 0, 1, 0, 0, 0, 0.0f},
        {2006, 13, 1, 0, 0, 0, 0.0f},
        {2006, 1, 0, 0, 0, 0, 0.0f},
        {2006, 1, 32, 0, 0, 0, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JulianDay(c.year, c.month, c.day, c.hour, c.minute, c.second), c.jd)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
}

// The expected values come from a separate single-precision evaluation of the same steps
// (each narrowing done by packing into a 32-bit float), so they pin every narrowing point.
struct SunCase {
    uint32_t year, month, day, hour;
    float rightAscension, declination, sidereal;
};

TEST(Solar, SunPositionAndSiderealAngleToTheBit) {
    const SunCase cases[] = {
        {2000, 1, 1, 12, -78.70710754394531f, -23.03321075439453f, 280.4599914550781f},
        {2006, 6, 21, 12, 89.98805236816406f, 23.43929100036621f, 2609.5439453125f},
        {2006, 3, 20, 18, -0.007480618543922901f, -0.0032432451844215393f, 2608.125244140625f},
        {2006, 12, 21, 0, 268.87921142578125f, -23.43528938293457f, 2609.424560546875f},
    };
    for (const SunCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const float jd = JulianDay(c.year, c.month, c.day, c.hour, 0, 0);
        float ra = 0, decl = 0;
        SunPosition(jd, ra, decl);
        EXPECT_EQ(ra, c.rightAscension);
        EXPECT_EQ(decl, c.declination);
        EXPECT_EQ(SiderealDegrees(jd, UniversalHours(c.hour, 0, 0)), c.sidereal);
    }
}

TEST(Solar, SunPositionAtTheSolsticesAndTheEquinox) {
    float ra = 0, decl = 0;
    SunPosition(JulianDay(2006, 6, 21, 12, 0, 0), ra, decl);
    EXPECT_NEAR(decl, 23.44, 0.01);
    EXPECT_NEAR(ra, 90.0, 0.02);

    // Just before the equinox the right ascension stays slightly negative, not near 360.
    SunPosition(JulianDay(2006, 3, 20, 18, 0, 0), ra, decl);
    EXPECT_LT(ra, 0.0f);
    EXPECT_NEAR(ra, -0.0075, 0.0005);

    // The arctangent gives about 88.9; the quadrant correction adds 180 in two steps.
    const float jd = JulianDay(2006, 12, 21, 0, 0, 0);
    SunPosition(jd, ra, decl);
    EXPECT_NEAR(ra, 268.9, 0.05);
    const float g = SiderealDegrees(jd, UniversalHours(0, 0, 0));
    EXPECT_NEAR(std::fmod(double(ra) - g + 3600.0, 360.0), 179.5, 0.1) << "sub-solar longitude";
}

TEST(Solar, AnOutOfRangeInstantStillGivesASunPosition) {
    float ra = 0, decl = 0;
    SunPosition(0.0f, ra, decl);
    EXPECT_EQ(ra, 242.99058532714844f);
    EXPECT_EQ(decl, -21.11986541748047f);
}

TEST(Solar, AltitudeIsHighestUnderTheSun) {
    // Declination 0, Sun over longitude 0 (alpha - G = 0): the altitude is 90 minus the angular
    // distance along the equator.
    const float cosH = CosHourAngle(30.0f, 0.0f, 0.0f);
    EXPECT_NEAR(cosH, std::cos(30.0 * M_PI / 180.0), 1e-6);
    EXPECT_NEAR(AltitudeOfSine(AltitudeSine(0.0f, 1.0f, 0.0f, 1.0f, cosH)), 60.0f, 1e-4);
    EXPECT_NEAR(AltitudeOfSine(AltitudeSine(0.0f, 1.0f, 0.0f, 1.0f, -1.0f)), -90.0f, 1e-4);
    // A sine carried past 1 by rounding counts as straight overhead.
    EXPECT_EQ(AltitudeOfSine(1.0000001f), AltitudeOfSine(1.0f));
    EXPECT_EQ(AltitudeOfSine(-1.0000001f), AltitudeOfSine(-1.0f));
}

} // namespace
