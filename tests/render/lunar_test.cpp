#include "render/lunar.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace render;

namespace {

// The Moon from an independent ephemeris: the Swiss Ephemeris 2.10 (Debian's swetest with
// swe-basic-data, whose lunar file semo_18.se1 is compressed from JPL's numerical integration
// DE431), computed once by tools/moon-reference.py for 1 March 1900, 31 December 2099 and 46
// moments drawn at random between them: apparent geocentric right ascension and declination,
// Greenwich apparent sidereal time (all degrees) and the illuminated fraction.
struct Reference {
    int year, month, day, hour, minute, second;
    double rightAscension, declination, sidereal, fraction;
};

constexpr Reference kReferences[] = {
    {1900, 3, 1, 0, 0, 0, 333.3138346, -5.8094157, 158.3416215, 0.005372},
    {1900, 4, 28, 9, 28, 0, 22.9756839, 13.5624956, 357.8972619, 0.010879},
    {1902, 6, 30, 12, 20, 0, 26.0506799, 11.1551299, 102.6317734, 0.326527},
    {1906, 3, 15, 6, 12, 0, 233.0208435, -13.7680427, 264.9412153, 0.747467},
    {1908, 8, 26, 10, 33, 0, 150.7899870, 16.3061767, 132.5229964, 0.003697},
    {1910, 8, 8, 23, 15, 0, 181.6500491, 3.7458148, 305.3264004, 0.145108},
    {1916, 2, 13, 18, 27, 0, 84.0688633, 26.9707012, 59.2156224, 0.757742},
    {1926, 4, 23, 13, 51, 0, 164.7893889, 10.7881209, 58.5979792, 0.815993},
    {1950, 3, 5, 23, 15, 0, 185.2713521, -2.0993209, 151.8758977, 0.967405},
    {1958, 11, 13, 22, 19, 0, 267.7381160, -18.6532185, 27.2696033, 0.101524},
    {1960, 10, 31, 3, 29, 0, 357.4991788, -2.2897801, 91.6880357, 0.878297},
    {1961, 1, 20, 22, 5, 0, 357.2861992, -3.0818282, 91.2897232, 0.218838},
    {1961, 12, 6, 14, 3, 0, 235.3300096, -14.4721524, 285.8652241, 0.025865},
    {1965, 11, 9, 0, 24, 0, 42.4824264, 14.4140741, 53.9715960, 0.999443},
    {1967, 6, 26, 13, 27, 0, 332.0886921, -16.4760721, 115.7342010, 0.793888},
    {1980, 9, 10, 22, 58, 0, 186.2895601, 1.3138578, 334.6229388, 0.022682},
    {1987, 6, 1, 16, 8, 0, 129.8758141, 23.0824922, 131.6086796, 0.219527},
    {1987, 10, 24, 16, 48, 0, 231.9051415, -23.1473176, 284.5552220, 0.046793},
    {1989, 12, 13, 10, 45, 0, 91.9955802, 27.1009136, 243.3505272, 0.990867},
    {1990, 5, 12, 4, 1, 0, 255.3098935, -26.8153143, 289.9212995, 0.949654},
    {1991, 10, 18, 21, 5, 0, 330.4130940, -8.2080134, 343.1024867, 0.784275},
    {1995, 8, 24, 21, 55, 0, 137.3383036, 11.3283269, 301.4554087, 0.018632},
    {1998, 10, 22, 17, 31, 0, 233.0767470, -13.9280771, 293.6921869, 0.049081},
    {2000, 4, 20, 18, 23, 0, 233.3455369, -14.5326347, 124.8898116, 0.956954},
    {2006, 12, 20, 1, 35, 0, 260.6166785, -28.1704315, 112.2560268, 0.004945},
    {2009, 4, 22, 11, 25, 0, 357.0156540, 3.0974810, 21.9053112, 0.086778},
    {2009, 12, 10, 6, 20, 0, 181.9501511, -6.2674205, 174.1173359, 0.364174},
    {2013, 1, 4, 23, 37, 0, 190.1535492, -8.1299730, 98.9876737, 0.521062},
    {2015, 12, 8, 4, 32, 0, 217.2658138, -11.2393011, 144.6211705, 0.102777},
    {2023, 1, 18, 23, 19, 0, 256.3762343, -25.9430725, 107.8524377, 0.122804},
    {2030, 12, 7, 6, 38, 0, 43.2205194, 18.5293397, 175.5880169, 0.937699},
    {2031, 4, 26, 20, 48, 0, 94.6451475, 20.2538898, 166.6601641, 0.235894},
    {2033, 9, 11, 6, 16, 0, 18.0792878, 6.9690370, 84.5884126, 0.931167},
    {2039, 9, 2, 23, 51, 0, 346.0319831, -11.3806699, 339.7379745, 0.997694},
    {2041, 6, 11, 23, 53, 0, 227.3850750, -18.1676390, 258.9397412, 0.926834},
    {2042, 7, 3, 20, 5, 0, 290.5685085, -27.1338566, 223.2308305, 0.995157},
    {2043, 4, 23, 22, 8, 0, 206.7208238, -13.0264197, 183.8459967, 0.998407},
    {2044, 12, 31, 4, 35, 0, 51.3237046, 23.9164849, 169.0080482, 0.851982},
    {2045, 10, 27, 12, 54, 0, 50.5245250, 23.6695347, 229.7943641, 0.969035},
    {2046, 12, 3, 11, 46, 0, 322.6317476, -12.4503445, 248.9793525, 0.326080},
    {2053, 7, 10, 23, 40, 0, 42.0886825, 11.8454246, 284.3590033, 0.297481},
    {2057, 3, 31, 11, 22, 0, 331.6472967, -15.7580088, 359.8305662, 0.136621},
    {2068, 3, 27, 11, 14, 0, 287.4765994, -18.9609959, 354.2220548, 0.423916},
    {2075, 8, 19, 2, 11, 0, 231.1707604, -14.4867796, 0.3258486, 0.468451},
    {2083, 1, 24, 6, 49, 0, 13.9459554, 10.8799849, 226.0560424, 0.352119},
    {2084, 11, 18, 9, 56, 0, 125.5675564, 17.4347126, 207.4047021, 0.698669},
    {2094, 8, 4, 1, 41, 0, 49.9634505, 14.4901224, 338.4134492, 0.422187},
    {2099, 12, 31, 23, 59, 0, 159.5131374, 9.8008927, 100.4878179, 0.774599},
};

// The signed difference of two angles in degrees, within half a turn.
double AngleBetween(double a, double b) {
    return std::remainder(a - b, 360.0);
}

TEST(Lunar, MatchesAnIndependentEphemerisFrom1900To2099) {
    for (const Reference& r : kReferences) {
        platform::SystemTime utc;
        utc.wYear = uint16_t(r.year);
        utc.wMonth = uint16_t(r.month);
        utc.wDay = uint16_t(r.day);
        utc.wHour = uint16_t(r.hour);
        utc.wMinute = uint16_t(r.minute);
        utc.wSecond = uint16_t(r.second);
        const MoonState moon = MoonAt(utc);
        const double subLongitude = r.rightAscension - r.sidereal;
        SCOPED_TRACE(testing::Message() << r.year << '-' << r.month << '-' << r.day << ' ' << r.hour
                                        << ':' << r.minute);
        EXPECT_NEAR(moon.subLatitude, r.declination, 0.05);
        // A degree of longitude is shorter away from the equator; the distance on the ground
        // is what counts, but the Moon never goes beyond 29 degrees, so both are held to it.
        EXPECT_NEAR(AngleBetween(moon.subLongitude, subLongitude), 0.0, 0.05);
        EXPECT_NEAR(moon.illuminatedFraction, r.fraction, 0.005);
        EXPECT_NEAR(AngleBetween(moon.rightAscension, r.rightAscension), 0.0, 0.05);
        EXPECT_NEAR(AngleBetween(moon.greenwichSidereal, r.sidereal), 0.0, 0.001);
    }
}

// The book's own worked examples (47.a and 48.a, 12 April 1992 at 0h TT, which is 23:59:01 UT
// the day before): right ascension 134.688470, declination 13.768368, distance 368409.7 km,
// illuminated fraction 0.6786 and the bright limb at 285.0 degrees.
TEST(Lunar, GivesTheWorkedExampleOfItsSource) {
    platform::SystemTime utc;
    utc.wYear = 1992;
    utc.wMonth = 4;
    utc.wDay = 11;
    utc.wHour = 23;
    utc.wMinute = 59;
    utc.wSecond = 2;
    const MoonState moon = MoonAt(utc);
    EXPECT_NEAR(moon.rightAscension, 134.688470, 0.0003);
    EXPECT_NEAR(moon.declination, 13.768368, 0.0003);
    EXPECT_NEAR(moon.distanceKm, 368409.7, 0.5);
    EXPECT_NEAR(moon.illuminatedFraction, 0.6786, 0.0002);
    EXPECT_NEAR(moon.brightLimbAngle, 285.0, 0.1);
}

TEST(Lunar, WaxesTowardsFullAndTheLimbTurnsAtFull) {
    // The full Moon of 19 January 2019 21:16 UT (lunar eclipse of 21 January a day and a half
    // later) stands opposite the Sun: its sub-point on the night side, the fraction near 1.
    platform::SystemTime utc;
    utc.wYear = 2019;
    utc.wMonth = 1;
    utc.wDay = 21;
    utc.wHour = 5;
    utc.wMinute = 12;
    const MoonState full = MoonAt(utc);
    EXPECT_GT(full.illuminatedFraction, 0.999);
    utc.wDay = 14;
    const MoonState firstQuarter = MoonAt(utc);
    EXPECT_NEAR(firstQuarter.illuminatedFraction, 0.5, 0.06);
    // Waxing: the bright limb faces west (position angle near 270).
    EXPECT_NEAR(firstQuarter.brightLimbAngle, 270.0, 30.0);
}

} // namespace
