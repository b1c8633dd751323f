#pragma once

#include "platform/system_time.h"

namespace render {

// Where the Moon stands at one instant, seen from the Earth's centre, and how it is lit.
struct MoonState {
    double rightAscension = 0; // apparent, of date, degrees 0-360
    double declination = 0;    // apparent, of date, degrees
    double distanceKm = 0;     // between the centres of the Earth and the Moon
    // The point of the Earth with the Moon at its zenith: the latitude is the declination, the
    // longitude (east positive, -180 to 180) the right ascension less Greenwich sidereal time.
    double subLatitude = 0;
    double subLongitude = 0;
    double greenwichSidereal = 0;   // apparent sidereal time at Greenwich, degrees 0-360
    double illuminatedFraction = 0; // of the disc, 0 (new) to 1 (full)
    // The position angle of the midpoint of the bright limb, from the north point of the disc
    // towards the east, degrees 0-360.
    double brightLimbAngle = 0;
};

// The Moon at the UTC instant `utc`. The series is that of J. Meeus, "Astronomical Algorithms"
// (2nd ed., 1998), chapter 47 (the main terms of the ELP-2000/82 lunar theory: 60 terms in
// longitude and distance, 60 in latitude), with the nutation's main terms (chapter 22), the
// Greenwich sidereal time of chapter 12, the Sun of chapter 25 (low accuracy) and the
// illuminated fraction and bright limb of chapter 48. The difference TT - UT is taken from a
// table of its observed values, extrapolated past 2020. Over 1900-2100 the sub-lunar point is
// within about 0.02 degree of a numerical ephemeris and the fraction within 0.001.
MoonState MoonAt(const platform::SystemTime& utc);

// The same for a Julian day (UT) given as a number.
MoonState MoonAtJulianDay(double julianDayUt);

} // namespace render
