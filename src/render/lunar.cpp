/*
 * Turns a UTC instant into a Julian day and works out from it where the Moon stands and how it is
 * lit. Two time scales run side by side: the orbital series take Julian centuries of TT, while the
 * turning of the Earth takes the Julian day of UT, so the two must not be swapped. The Moon's
 * ecliptic place is corrected for nutation and turned into equatorial coordinates, which give the
 * sub-lunar point; the Sun's place then gives the phase. Angles pass between the functions in
 * degrees.
 */
#include "render/lunar.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace render {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Multiplying by this turns degrees into radians, and dividing by it turns radians back into
// degrees.
constexpr double kRad = kPi / 180.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kJulianCentury = 36525.0;
// Brings the Sun's distance into kilometres, the unit of the Moon's, since the phase sets the two
// against each other.
constexpr double kAstronomicalUnitKm = 149597870.7;

// std::fmod keeps the sign of its argument, so a negative remainder needs one more turn: -30
// becomes 330, while 750 becomes 30.
double Reduce(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

double SinDeg(double degrees) {
    return std::sin(degrees * kRad);
}

double CosDeg(double degrees) {
    return std::cos(degrees * kRad);
}

// One periodic term: the multiples of D, M, M' and F, and the coefficients in longitude
// (1e-6 degree) and distance (1e-3 km), or in latitude (1e-6 degree). Tables 47.A and 47.B.
struct Term {
    // The multiples are signed: a row starting {2, -1, -1, 0} stands for the angle 2D - M - M'.
    int8_t d, m, mp, f;
    int32_t coefficient;
    int32_t distance;
};

// The first coefficient goes with a sine into the longitude, the second with a cosine into the
// distance. A zero leaves the term out of that sum, as in the last row, which counts for the
// distance alone. The compiler does not notice a lost row: the array is filled up with zero terms,
// which add nothing.
constexpr std::array<Term, 60> kLongitudeDistance{{
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
}};

// The last number of each row is 0 and is not read, as latitude has a sum of its own.
constexpr std::array<Term, 60> kLatitude{{
    {0, 0, 0, 1, 5128122, 0}, {0, 0, 1, 1, 280602, 0},  {0, 0, 1, -1, 277693, 0},
    {2, 0, 0, -1, 173237, 0}, {2, 0, -1, 1, 55413, 0},  {2, 0, -1, -1, 46271, 0},
    {2, 0, 0, 1, 32573, 0},   {0, 0, 2, 1, 17198, 0},   {2, 0, 1, -1, 9266, 0},
    {0, 0, 2, -1, 8822, 0},   {2, -1, 0, -1, 8216, 0},  {2, 0, -2, -1, 4324, 0},
    {2, 0, 1, 1, 4200, 0},    {2, 1, 0, -1, -3359, 0},  {2, -1, -1, 1, 2463, 0},
    {2, -1, 0, 1, 2211, 0},   {2, -1, -1, -1, 2065, 0}, {0, 1, -1, -1, -1870, 0},
    {4, 0, -1, -1, 1828, 0},  {0, 1, 0, 1, -1794, 0},   {0, 0, 0, 3, -1749, 0},
    {0, 1, -1, 1, -1565, 0},  {1, 0, 0, 1, -1491, 0},   {0, 1, 1, 1, -1475, 0},
    {0, 1, 1, -1, -1410, 0},  {0, 1, 0, -1, -1344, 0},  {1, 0, 0, -1, -1335, 0},
    {0, 0, 3, 1, 1107, 0},    {4, 0, 0, -1, 1021, 0},   {4, 0, -1, 1, 833, 0},
    {0, 0, 1, -3, 777, 0},    {4, 0, -2, 1, 671, 0},    {2, 0, 0, -3, 607, 0},
    {2, 0, 2, -1, 596, 0},    {2, -1, 1, -1, 491, 0},   {2, 0, -2, 1, -451, 0},
    {0, 0, 3, -1, 439, 0},    {2, 0, 2, 1, 422, 0},     {2, 0, -3, -1, 421, 0},
    {2, 1, -1, 1, -366, 0},   {2, 1, 0, 1, -351, 0},    {4, 0, 0, 1, 331, 0},
    {2, -1, 1, 1, 315, 0},    {2, -2, 0, -1, 302, 0},   {0, 0, 1, 3, -283, 0},
    {2, 1, 1, -1, -229, 0},   {1, 1, 0, -1, 223, 0},    {1, 1, 0, 1, 223, 0},
    {0, 1, -2, -1, -220, 0},  {2, 1, -1, -1, -220, 0},  {1, 0, 1, 1, -185, 0},
    {2, -1, -2, -1, 181, 0},  {0, 1, 2, 1, -177, 0},    {4, 0, -2, -1, 176, 0},
    {4, -1, -1, -1, 166, 0},  {1, 0, 1, -1, -164, 0},   {4, 0, 1, -1, 132, 0},
    {1, 0, -1, -1, -119, 0},  {4, -1, 0, -1, 115, 0},   {2, -2, 0, 1, 107, 0},
}};

// TT - UT in seconds at the start of each decade from 1900 (observed to 2020), then the
// long-term extrapolation of Espenak and Meeus (2006) at 2050 and 2100.
constexpr std::array<double, 13> kDeltaTByDecade{-2.7, 10.4, 21.2, 24.0, 24.3, 29.1, 33.2,
                                                 40.2, 50.5, 56.9, 63.8, 66.1, 69.4};
// The first value repeats the last of the decade table, so that the curve has no jump at 2020.
constexpr std::array<double, 3> kDeltaTLate{69.4, 93.0, 203.0}; // 2020, 2050, 2100

// Interpolates linearly between the table points. For 2015, `at` is 11.5 and `i` is 11, which
// gives 66.1 + 3.3 * 0.5 = 67.75 seconds; for 2035 it is 69.4 + 23.6 * 15 / 30 = 81.2. Before 1900
// and after 2100 the value at that end is held.
double DeltaTSeconds(double year) {
    if (year < 1900)
        return kDeltaTByDecade.front();
    if (year < 2020) {
        const double at = (year - 1900) / 10;
        // Below 2020 `i` is at most 11, so `i + 1` stays within the 13 entries.
        const auto i = size_t(at);
        return kDeltaTByDecade[i] + (kDeltaTByDecade[i + 1] - kDeltaTByDecade[i]) * (at - i);
    }
    if (year < 2050)
        return kDeltaTLate[0] + (kDeltaTLate[1] - kDeltaTLate[0]) * (year - 2020) / 30;
    return kDeltaTLate[1] + (kDeltaTLate[2] - kDeltaTLate[1]) * (std::fmin(year, 2100) - 2050) / 50;
}

// The nutation in longitude and in obliquity, degrees (chapter 22, terms above 0.1").
struct Nutation {
    double longitude = 0;
    double obliquity = 0;
};

// Takes Julian centuries of TT from J2000. The coefficients are in arcseconds, hence the division
// by 3600: the leading term in longitude, 17.20, amounts to 0.00478 degree.
Nutation NutationAt(double t) {
    const double omega = 125.04452 - 1934.136261 * t;
    const double sunL = 280.4665 + 36000.7698 * t;
    const double moonL = 218.3165 + 481267.8813 * t;
    Nutation n;
    n.longitude = (-17.20 * SinDeg(omega) - 1.32 * SinDeg(2 * sunL) - 0.23 * SinDeg(2 * moonL) +
                   0.21 * SinDeg(2 * omega)) /
                  3600.0;
    n.obliquity = (9.20 * CosDeg(omega) + 0.57 * CosDeg(2 * sunL) + 0.10 * CosDeg(2 * moonL) -
                   0.09 * CosDeg(2 * omega)) /
                  3600.0;
    return n;
}

// The mean value leaves the nutation out; a caller that needs the true obliquity adds it.
double MeanObliquity(double t) {
    return 23.4392911111 + (-46.8150 * t - 0.00059 * t * t + 0.001813 * t * t * t) / 3600.0;
}

struct Equatorial {
    double rightAscension = 0, declination = 0, distanceKm = 0;
};

// Rotates ecliptic coordinates about the axis towards the equinox by the obliquity. Both arguments
// of atan2 are divided by the cosine of the latitude, which is positive between the poles, so the
// quadrant of the right ascension is kept.
Equatorial FromEcliptic(double longitude, double latitude, double obliquity, double distanceKm) {
    const double ra = std::atan2(SinDeg(longitude) * CosDeg(obliquity) -
                                     std::tan(latitude * kRad) * SinDeg(obliquity),
                                 CosDeg(longitude)) /
                      kRad;
    const double dec = std::asin(SinDeg(latitude) * CosDeg(obliquity) +
                                 CosDeg(latitude) * SinDeg(obliquity) * SinDeg(longitude)) /
                       kRad;
    return {Reduce(ra), dec, distanceKm};
}

// The Moon's geocentric ecliptic longitude and latitude (mean equinox of date, degrees) and its
// distance (km), for `t` Julian centuries of TT from J2000.
struct Ecliptic {
    double longitude = 0, latitude = 0, distanceKm = 0;
};

Ecliptic MoonEcliptic(double t) {
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    const double lp =
        218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841.0 - t4 / 65194000.0;
    const double d =
        297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868.0 - t4 / 113065000.0;
    const double m = 357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0;
    const double mp =
        134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699.0 - t4 / 14712000.0;
    const double f =
        93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000.0 + t4 / 863310000.0;
    // These three angles serve only the small additive terms that follow the two table sums.
    const double a1 = 119.75 + 131.849 * t;
    const double a2 = 53.09 + 479264.290 * t;
    const double a3 = 313.45 + 481266.484 * t;
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
    // Terms with the Sun's anomaly shrink with the eccentricity of the Earth's orbit.
    const auto eccentricity = [e](int multiple) {
        // The power of `e` follows the size of the multiple of M, not its sign: -1 and 1 both give
        // `e`, -2 and 2 give `e * e`.
        return multiple == 0 ? 1.0 : (std::abs(multiple) == 1 ? e : e * e);
    };
    const auto argument = [&](const Term& term) {
        // The multiples are whole numbers, so dropping full turns first does not change the sine
        // or cosine, and it keeps the arguments small.
        return term.d * Reduce(d) + term.m * Reduce(m) + term.mp * Reduce(mp) + term.f * Reduce(f);
    };
    double sumL = 0, sumR = 0, sumB = 0;
    for (const Term& term : kLongitudeDistance) {
        const double arg = argument(term), scale = eccentricity(term.m);
        // The scale applies to both sums, and it must be the same one, since the two coefficients
        // belong to one periodic term.
        sumL += scale * term.coefficient * SinDeg(arg);
        sumR += scale * term.distance * CosDeg(arg);
    }
    for (const Term& term : kLatitude)
        sumB += eccentricity(term.m) * term.coefficient * SinDeg(argument(term));
    // These corrections are in 1e-6 degree like the table sums, so they must be added before the
    // division below.
    sumL += 3958 * SinDeg(a1) + 1962 * SinDeg(lp - f) + 318 * SinDeg(a2);
    sumB += -2235 * SinDeg(lp) + 382 * SinDeg(a3) + 175 * SinDeg(a1 - f) + 175 * SinDeg(a1 + f) +
            127 * SinDeg(lp - mp) - 115 * SinDeg(lp + mp);
    // The sums are offsets from a mean place. The largest distance term, -20905355, takes
    // 20905.355 km off the 385000.56 km when its cosine is 1.
    return {Reduce(lp + sumL / 1e6), sumB / 1e6, 385000.56 + sumR / 1000.0};
}

// The Sun's apparent place, of low accuracy (0.01 degree; chapter 25), with its distance.
Equatorial SunApparent(double t, double obliquity) {
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;
    const double e = 0.016708634 - 0.000042037 * t;
    // The difference between the Sun's true and mean anomaly; it is added to the anomaly for the
    // distance and to the mean longitude for the direction.
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * SinDeg(m) +
                     (0.019993 - 0.000101 * t) * SinDeg(2 * m) + 0.000289 * SinDeg(3 * m);
    const double nu = m + c;
    // The distance of an ellipse at the true anomaly: least where `nu` is 0, greatest where it is
    // 180.
    const double au = 1.000001018 * (1 - e * e) / (1 + e * CosDeg(nu));
    const double omega = 125.04 - 1934.136 * t;
    // The last two terms turn the true longitude into the apparent one; the sine term is the
    // leading term of the nutation.
    const double lambda = l0 + c - 0.00569 - 0.00478 * SinDeg(omega);
    // `obliquity` has to be the mean one, because its leading nutation term is added here; the
    // true obliquity would count it twice. The Sun's ecliptic latitude is taken as 0.
    return FromEcliptic(Reduce(lambda), 0, obliquity + 0.00256 * CosDeg(omega),
                        au * kAstronomicalUnitKm);
}

// Greenwich mean sidereal time in degrees for a Julian day of UT (chapter 12).
double MeanSidereal(double julianDayUt) {
    // Whole days from J2000 and the fraction of the day are both in `d`, so this holds for any
    // moment of the day, not just for midnight.
    const double d = julianDayUt - kJ2000;
    const double t = d / kJulianCentury;
    return Reduce(280.46061837 + 360.98564736629 * d + 0.000387933 * t * t -
                  t * t * t / 38710000.0);
}

// Reads the date in the Gregorian calendar. January and February count as months 13 and 14 of the
// year before, which puts the leap day at the end of the counted year. Noon on 1 January 2000
// becomes month 13 of 1999: 2452653 + 428 + 1 + 0.5 - 13 - 1524.5 = 2451545.0.
double JulianDayOf(const platform::SystemTime& utc) {
    int year = utc.wYear, month = utc.wMonth;
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    // The Gregorian correction for century years that are not leap years; for 1999 it is 2 - 19 +
    // 4 = -13.
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    const double dayFraction =
        (utc.wHour + utc.wMinute / 60.0 + (utc.wSecond + utc.wMilliseconds / 1000.0) / 3600.0) /
        24.0;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + utc.wDay +
           dayFraction + b - 1524.5;
}

} // namespace

MoonState MoonAtJulianDay(double julianDayUt) {
    // A rough calendar year is enough here, as TT - UT changes slowly.
    const double year = 2000.0 + (julianDayUt - kJ2000) / 365.25;
    // Some 69 seconds of TT - UT move the Moon by about 0.01 degree, so leaving them out would
    // show in the sub-lunar point.
    const double jde = julianDayUt + DeltaTSeconds(year) / 86400.0;
    const double t = (jde - kJ2000) / kJulianCentury;

    const Nutation nutation = NutationAt(t);
    // The true obliquity, which goes with the nutation in longitude added below.
    const double obliquity = MeanObliquity(t) + nutation.obliquity;
    const Ecliptic moon = MoonEcliptic(t);
    const Equatorial place = FromEcliptic(Reduce(moon.longitude + nutation.longitude),
                                          moon.latitude, obliquity, moon.distanceKm);

    MoonState s;
    s.rightAscension = place.rightAscension;
    s.declination = place.declination;
    s.distanceKm = place.distanceKm;
    // The added term makes the sidereal time apparent, to match the apparent right ascension; with
    // only one of them corrected, the sub-lunar longitude would be off by that term.
    s.greenwichSidereal =
        Reduce(MeanSidereal(julianDayUt) + nutation.longitude * CosDeg(obliquity));
    s.subLatitude = place.declination;
    // Reduced first and then folded to -180 to 180: a right ascension of 350 with a sidereal time
    // of 10 gives 340 and so -20, while 10 with 350 gives 20.
    const double east = Reduce(place.rightAscension - s.greenwichSidereal);
    s.subLongitude = east > 180 ? east - 360 : east;

    // The phase from the elongation of the Moon from the Sun (chapter 48).
    const Equatorial sun = SunApparent(t, MeanObliquity(t));
    // The spherical law of cosines for the angle between the two directions.
    const double cosElongation = SinDeg(sun.declination) * SinDeg(place.declination) +
                                 CosDeg(sun.declination) * CosDeg(place.declination) *
                                     CosDeg(sun.rightAscension - place.rightAscension);
    // Rounding can carry the cosine slightly past 1 or -1, where std::acos would give NaN.
    const double elongation = std::acos(std::fmax(-1.0, std::fmin(1.0, cosElongation)));
    // The angle at the Moon between the Sun and the Earth, in radians. At an elongation of 180
    // degrees it is 0 and the fraction 1, a full moon; at 0 degrees it is 180 degrees and the
    // fraction 0.
    const double phaseAngle = std::atan2(sun.distanceKm * std::sin(elongation),
                                         place.distanceKm - sun.distanceKm * std::cos(elongation));
    s.illuminatedFraction = (1 + std::cos(phaseAngle)) / 2;
    // Sun minus Moon: the sign decides whether the bright limb lies to the east or the west.
    const double dAlpha = sun.rightAscension - place.rightAscension;
    s.brightLimbAngle = Reduce(
        std::atan2(CosDeg(sun.declination) * SinDeg(dAlpha),
                   SinDeg(sun.declination) * CosDeg(place.declination) -
                       CosDeg(sun.declination) * SinDeg(place.declination) * CosDeg(dAlpha)) /
        kRad);
    return s;
}

MoonState MoonAt(const platform::SystemTime& utc) {
    // UTC stands in for UT here; the two are kept within a second of each other.
    return MoonAtJulianDay(JulianDayOf(utc));
}

} // namespace render
