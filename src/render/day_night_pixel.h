#pragma once

#include "render/single.h"

#include <cstdint>

// The arithmetic of one pixel of the day/night pass: which band the Sun's altitude puts it in,
// the day image's weight there, and the mixes of day, night and cloud pixels. Pixels are
// 0xAARRGGBB words.
namespace render {

// What a render's settings make of the bands: the twilight half-width S in degrees, the share
// of the day image left at full night on a 0-255 scale, the twilight ramp and the cloud colour.
struct DayNightMix {
    float sunset = 0;
    float nightFloor = 0;
    float slope = 0;
    uint32_t cloudTint = 0;
};

// `maxNightTrans` is a percentage 0-100; `cloudColour` a colour 0x00BBGGRR.
inline DayNightMix MakeDayNightMix(float sunset, uint32_t maxNightTrans, uint32_t cloudColour) {
    DayNightMix m;
    m.sunset = sunset;
    m.nightFloor = Single(maxNightTrans * 2.55);
    // Without a twilight band the ramp is never used.
    const double width = double(sunset) + sunset;
    m.slope = width != 0 ? Single((255.0 - m.nightFloor) / width) : 0.0f;
    const uint32_t red = cloudColour & 0xFF, green = (cloudColour >> 8) & 0xFF;
    const uint32_t blue = (cloudColour >> 16) & 0xFF;
    m.cloudTint = 0xFF000000u | red << 16 | green << 8 | blue;
    return m;
}

enum class Band { Day, Twilight, Night };

// Day from S up, twilight strictly between -S and S, night for the rest (which includes an
// altitude that is not a number).
inline Band BandOf(const DayNightMix& m, float altitude) {
    if (altitude >= m.sunset)
        return Band::Day;
    if (altitude > -m.sunset && altitude < m.sunset)
        return Band::Twilight;
    return Band::Night;
}

// The day image's weight, 0-255, in twilight or night.
inline float DayWeight(const DayNightMix& m, Band band, float altitude) {
    if (band == Band::Twilight)
        return Single(m.nightFloor + (double(altitude) + m.sunset) * m.slope);
    return m.nightFloor;
}

inline uint32_t ChannelOf(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// Truncation toward zero into a byte; anything outside 0-255 (possible only for settings out of
// their range) is clamped.
inline uint32_t TruncByte(double value) {
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return uint32_t(value);
}

// The single-precision shares of the day (a) and night (b) pixels for a day weight w. Their sum
// can fall just short of 1, so two equal inputs can come out one lower.
struct MixShares {
    double day = 0;
    double night = 0;
};

inline MixShares SharesOf(float weight) {
    return {Single(double(weight) / 255.0), Single(double(Single(255.0 - weight)) / 255.0)};
}

// The twilight mix of a day pixel and a night pixel; opaque whatever their alpha.
inline uint32_t TwilightMix(const MixShares& s, uint32_t day, uint32_t night) {
    auto channel = [&](int shift) {
        return TruncByte(s.night * ChannelOf(night, shift) + s.day * ChannelOf(day, shift))
               << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// How much a clouds pixel covers: its opacity (the mean of its channels) and the share left.
struct CloudCover {
    double opacity = 0;
    double clear = 0;
};

inline CloudCover CoverOf(uint32_t cloud) {
    const uint32_t sum = ChannelOf(cloud, 16) + ChannelOf(cloud, 8) + ChannelOf(cloud, 0);
    const float c = float(uint32_t(sum / 3.0));
    return {Single(double(c) / 255.0), Single((255.0 - c) / 255.0)};
}

// Clouds over a day pixel: the tint laid over at the cloud's opacity.
inline uint32_t DayCloudMix(const CloudCover& k, uint32_t day, uint32_t tint) {
    auto channel = [&](int shift) {
        return TruncByte(k.clear * ChannelOf(day, shift) + k.opacity * ChannelOf(tint, shift))
               << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Clouds over a mixed twilight or night pixel: the tint is first dimmed by the day weight.
inline uint32_t NightCloudMix(const CloudCover& k, float weight, uint32_t mixed, uint32_t tint) {
    const double dim = double(weight) / 255.0; // at full precision
    auto channel = [&](int shift) {
        const uint32_t t = TruncByte(ChannelOf(tint, shift) * dim);
        return TruncByte(k.opacity * t + k.clear * ChannelOf(mixed, shift)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// One pixel without clouds: a day pixel stays as it is, alpha included.
inline uint32_t ShadePixel(const DayNightMix& m, float altitude, uint32_t day, uint32_t night) {
    const Band band = BandOf(m, altitude);
    if (band == Band::Day)
        return day;
    return TwilightMix(SharesOf(DayWeight(m, band, altitude)), day, night);
}

// One pixel with clouds.
inline uint32_t ShadeCloudedPixel(const DayNightMix& m, float altitude, uint32_t day,
                                  uint32_t night, uint32_t cloud) {
    const Band band = BandOf(m, altitude);
    const CloudCover cover = CoverOf(cloud);
    if (band == Band::Day)
        return DayCloudMix(cover, day, m.cloudTint);
    const float w = DayWeight(m, band, altitude);
    return NightCloudMix(cover, w, TwilightMix(SharesOf(w), day, night), m.cloudTint);
}

} // namespace render
