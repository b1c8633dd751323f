#include "render/sun_geometry.h"

#include "render/solar.h"

namespace render {

SunGeometry SunGeometryAt(const platform::SystemTime& utc) {
    SunGeometry sun;
    // An instant out of range gives a Julian day of 0, which is used as it is.
    const float jd =
        JulianDay(utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute, utc.wSecond);
    const float ut = UniversalHours(utc.wHour, utc.wMinute, utc.wSecond);
    SunPosition(jd, sun.rightAscension, sun.declination);
    sun.sidereal = SiderealDegrees(jd, ut);
    const float declRad = Single(double(sun.declination) * kDegToRad);
    sun.sinDecl = Single(std::sin(double(declRad)));
    sun.cosDecl = Single(std::cos(double(declRad)));
    return sun;
}

} // namespace render
