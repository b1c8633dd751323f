#include "render/solar.h"

#include <cmath>

namespace render {
namespace {

// Low-precision solar theory; the coefficients are single-precision constants.
constexpr float kAnomaly0 = 357.5291f;
constexpr float kAnomaly1 = 35999.05f;
constexpr float kAnomaly2 = 0.0001559f;
constexpr float kAnomaly3 = 0.00000048f;
constexpr float kCentre1_0 = 1.9146f;
constexpr float kCentre1_1 = 0.004817f;
constexpr float kCentre1_2 = 0.000014f;
constexpr float kCentre2_0 = 0.01993f;
constexpr float kCentre2_1 = 0.000101f;
constexpr float kCentre3 = 0.00029f;
constexpr float kLongitude0 = 280.46646f;
constexpr float kLongitude1 = 36000.77f;
constexpr float kLongitude2 = 0.0003032f;

constexpr double kJ2000 = 2451545.0;
constexpr double kJulianCentury = 36525.0;

constexpr float kSiderealRate = 0.985647f;
constexpr float kSidereal0 = 100.46f;

// Beyond this size, turning by whole turns one at a time takes too long (and, further out, adding
// a turn no longer changes the single value at all). No date in range comes near it.
constexpr float kTooManyTurns = 16777216.0f;

} // namespace

float NormalizeDegrees(float degrees) {
    if (std::isnan(degrees))
        return degrees;
    if (!(std::fabs(degrees) < kTooManyTurns))
        return Single(std::fmod(std::fmod(double(degrees), 360.0) + 360.0, 360.0));
    while (degrees < 0)
        degrees = Single(double(degrees) + 360.0);
    while (degrees >= 360)
        degrees = Single(double(degrees) - 360.0);
    return degrees;
}

int DegreeQuadrant(float degrees) {
    const float d = NormalizeDegrees(degrees);
    if (d >= 0 && d < 90)
        return 1;
    if (d >= 90 && d < 180)
        return 2;
    if (d >= 180 && d < 270)
        return 3;
    if (d >= 270 && d < 360)
        return 4;
    return 0;
}

float JulianDay(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                uint32_t second) {
    // Unsigned differences: a year before 1900, month 0 or day 0 wrap round and fail too.
    if (year - 1900u > 199u || (year == 1900u && month < 3u) || month - 1u > 11u || day - 1u > 30u)
        return 0.0f;
    const float a = Single(367u * year);
    const float b = Single(std::floor(double(Single(double(Single(month + 9u)) / 12.0))));
    const float c = Single(std::floor(double(Single((double(year) + b) * 7.0 * 0.25))));
    float e = Single(double(a) - c);
    const float d = Single(std::floor(double(Single(double(275u * month) / 9.0))));
    e = Single(double(d) + e);
    e = Single(double(e) + day);
    e = Single(double(e) + 1721013.5);
    const float h = UniversalHours(hour, minute, second);
    return Single(double(e) + double(h) / 24.0);
}

float UniversalHours(uint32_t hour, uint32_t minute, uint32_t second) {
    return Single(double(hour) + double(minute) / 60.0 + double(second) / 3600.0);
}

void SunPosition(float julianDay, float& rightAscension, float& declination) {
    const double t = Single((double(julianDay) - kJ2000) / kJulianCentury);
    const double t2 = t * t;

    const float m = Single(kAnomaly0 + kAnomaly1 * t - kAnomaly2 * t2 - kAnomaly3 * t * t2);
    const float s1 = Single(std::sin(double(Single(double(m) * kDegToRad))));
    const float s2 = Single(std::sin(double(Single(2.0 * m * kDegToRad))));
    const float s3 = Single(std::sin(double(Single(3.0 * m * kDegToRad))));

    // Equation of centre, summed in this order.
    double centre = s1 * (kCentre1_0 - kCentre1_1 * t - kCentre1_2 * t2);
    centre = centre + s2 * (kCentre2_0 - kCentre2_1 * t);
    const float c = Single(centre + double(s3) * kCentre3);

    const float meanLongitude = Single(kLongitude0 + kLongitude1 * t + kLongitude2 * t2);
    // The true longitude is not reduced: at present dates it is several thousand degrees.
    const float theta = Single(double(c) + meanLongitude);

    const float thetaRad = Single(double(theta) * kDegToRad);
    const float sinTheta = Single(std::sin(double(thetaRad)));
    const float cosTheta = Single(std::cos(double(thetaRad)));
    const float sinEps = Single(std::sin(kObliquity));
    const float cosEps = Single(std::cos(kObliquity));

    const float sinDecl = Single(double(sinEps) * sinTheta);
    const double y = double(cosEps) * sinTheta;

    // The one-argument arctangent gives (-90, 90); whole quarter turns bring the right ascension
    // into the true longitude's quadrant (in exact arithmetic they add 0 or 180 degrees). It is
    // not normalised afterwards. Four steps visit every quadrant, which bounds the loop even for
    // a not-a-number.
    const float alpha0 = Single(std::atan(double(Single(y / cosTheta))));
    float alpha = Single(double(alpha0) * kRadToDeg);
    const int quadrant = DegreeQuadrant(theta);
    for (int step = 0; step < 4 && DegreeQuadrant(alpha) != quadrant; ++step)
        alpha = Single(double(alpha) + 90.0);

    rightAscension = alpha;
    declination = Single(double(Single(std::asin(double(sinDecl)))) * kRadToDeg);
}

float SiderealDegrees(float julianDay, float universalHours) {
    return Single((double(julianDay) - kJ2000) * kSiderealRate + kSidereal0 +
                  double(universalHours) * 15.0);
}

} // namespace render
