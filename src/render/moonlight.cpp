/*
 * Turns the settings and the Moon's position at one moment into the constants that the per-row and
 * per-column light functions scale by.
 */
#include "render/moonlight.h"

#include "render/lunar.h"
#include "settings/vo_settings.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

} // namespace

Moonlight MoonlightFor(const CVOSettings& settings, const platform::SystemTime& utc) {
    Moonlight light;
    const uint32_t percent = std::min(settings.GetMoonlightPercent(), 100u);
    if (percent == 0)
        return light;
    const MoonState moon = MoonAt(utc);
    // At 50 % with half the disc lit this is 0.5 * 0.5 * 256 = 64.
    light.strength = uint32_t(std::lround(percent / 100.0 * moon.illuminatedFraction * 256.0));
    const double sunset = std::clamp(double(settings.GetSunset()), 0.0, 90.0);
    // A sunset of 30 gives an edge of about -0.5 and a scale of about 1 / 1.5; as the edge is
    // never above 0, the division is by 1 or more.
    light.edge = -std::sin(sunset * kRadiansPerDegree);
    light.edgeScale = 1.0 / (1.0 - light.edge);
    light.sinDecl = std::sin(moon.declination * kRadiansPerDegree);
    light.cosDecl = std::cos(moon.declination * kRadiansPerDegree);
    light.hourAngleOffset = moon.greenwichSidereal - moon.rightAscension;
    return light;
}

} // namespace render
