#pragma once

#include "platform/system_time.h"

#include <cstdint>
#include <vector>

class CVOSettings;

// The Moon's light on the night side, for the day/night pass: where the Moon is up, a night
// pixel takes in the day map's pixel darkened and tinted towards the blue of moonlit land, in
// proportion to the setting's percentage, the Moon's illuminated fraction and the sine of its
// altitude, with a soft edge below the Moon's horizon as wide as the twilight band. Brighter
// night pixels (city lights) are never darkened by it: each channel only rises towards the
// moonlit day pixel.
//
// At full strength (100 %, a full Moon at the zenith) the moonlit day pixel has 34 % of the day
// pixel's red, 42 % of its green and 60 % of its blue: about 41 % of the day side's luminance,
// blue-grey, so the land is plainly readable and plainly night.
namespace render {

struct Moonlight {
    // The Moon's light at the zenith for this render, 0-256 (0: no moonlight at all).
    uint32_t strength = 0;
    // The altitude's sine at which the light starts (minus the sine of the twilight
    // half-width) and the scale that takes it to full at the zenith.
    double edge = 0;
    double edgeScale = 1;
    double sinDecl = 0, cosDecl = 0;
    // The Moon's hour angle at a column is its longitude plus this, degrees.
    double hourAngleOffset = 0;
    std::vector<float> cosHourAngle; // per column

    bool On() const { return strength != 0; }
};

// The Moon's light for a render at `utc` with the settings' "MoonlightPercent" and twilight
// half-width ("Sunset"): off at 0 % and while the Moon is new. The columns' hour angles are
// left to the pass.
Moonlight MoonlightFor(const CVOSettings& settings, const platform::SystemTime& utc);

// The light along one row of latitude, as a line in the hour angle's cosine: slope * cos H +
// offset is the light 0-256 before it is held to 0 and to the strength.
struct MoonRow {
    float slope = 0, offset = 0;
};

inline MoonRow MoonRowOf(const Moonlight& m, double sinLat, double cosLat) {
    const double scale = m.edgeScale * m.strength;
    return {float(cosLat * m.cosDecl * scale), float((sinLat * m.sinDecl - m.edge) * scale)};
}

// Whether the Moon lights any place of the row: its altitude is highest where cos H is 1.
inline bool MoonLightsRow(const Moonlight& m, const MoonRow& row) {
    return m.On() && row.slope + row.offset > 0;
}

// The day pixel's share of each channel at full moonlight, out of 256.
inline constexpr uint32_t kMoonRed = 87, kMoonGreen = 108, kMoonBlue = 154;

// The light at a column of the row whose hour angle has the cosine `cosH`, 0-256.
inline uint32_t MoonlightAt(const Moonlight& m, const MoonRow& row, float cosH) {
    const float light = row.slope * cosH + row.offset;
    if (!(light > 0))
        return 0;
    return light >= float(m.strength) ? m.strength : uint32_t(light);
}

// `night` (a night or twilight pixel) lit by the Moon at `light` (0-256), towards `day`.
inline uint32_t Moonlit(uint32_t night, uint32_t day, uint32_t light) {
    auto channel = [&](int shift, uint32_t tint) {
        const uint32_t n = (night >> shift) & 0xFF;
        const uint32_t target = (((day >> shift) & 0xFF) * tint) >> 8;
        return (target > n ? n + (((target - n) * light) >> 8) : n) << shift;
    };
    return 0xFF000000u | channel(16, kMoonRed) | channel(8, kMoonGreen) | channel(0, kMoonBlue);
}

} // namespace render
