#pragma once

#include "render/single.h"

#include <cmath>
#include <cstdint>

namespace render {

// Degrees to radians and back, as single-precision constants. The second is the single value of
// 57.295776, slightly different from that of 180 / pi.
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.295776f;

// Obliquity of the ecliptic in radians (23.4392911 degrees), kept in double.
inline constexpr double kObliquity = 0.40909281373023987;

// Reduces an angle into [0, 360) by whole turns, rounding to single after each turn.
float NormalizeDegrees(float degrees);

// The quadrant 1 to 4 of an angle after NormalizeDegrees; 0 for not-a-number.
int DegreeQuadrant(float degrees);

// The Julian day of a UTC instant, in single precision (a quarter-day resolution at present
// dates). Valid from 1900-03-01 to 2100-02-28; 0 outside. The day is not checked against the
// length of its month, and the time fields are taken as they are.
float JulianDay(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                uint32_t second);

// The hours since midnight of a time of day, in single precision.
float UniversalHours(uint32_t hour, uint32_t minute, uint32_t second);

// The Sun's right ascension and declination in degrees for a Julian day. The right ascension is
// left unnormalised: it lies between -90 and 360, so early spring gives a small negative value.
void SunPosition(float julianDay, float& rightAscension, float& declination);

// The sidereal angle in degrees at Greenwich (not reduced modulo 360). The Julian day carries the
// date; the separate UT hours put the time of day back at full single precision.
float SiderealDegrees(float julianDay, float universalHours);

// The cosine of the Sun's hour angle at longitude `longitude` (east positive, degrees).
inline float CosHourAngle(float longitude, float sidereal, float rightAscension) {
    const float h = Single(double(Single(double(longitude) + sidereal)) - rightAscension);
    const float hr = Single(double(h) * kDegToRad);
    return Single(std::cos(double(hr)));
}

// The sine of the Sun's altitude, from a latitude's sine and cosine, the declination's sine and
// cosine and the hour angle's cosine.
inline float AltitudeSine(float sinLat, float cosLat, float sinDecl, float cosDecl, float cosH) {
    return Single((double(cosLat) * cosDecl) * cosH + double(sinLat) * sinDecl);
}

// The altitude in degrees whose sine is `x`. Rounding can carry `x` a hair past +-1 right under
// the Sun (or opposite it); it is clamped there, so that point counts as day (or night) rather
// than as a not-a-number altitude that belongs to no band.
inline float AltitudeOfSine(float x) {
    const double clamped = x > 1.0f ? 1.0 : (x < -1.0f ? -1.0 : double(x));
    return Single(double(Single(std::asin(clamped))) * kRadToDeg);
}

} // namespace render
