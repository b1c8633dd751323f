#pragma once

#include <QImage>

#include <cstdint>

namespace render {

// One byte of this month's pixel with next month's laid over at `opacity` (0…255), rounded to
// the nearest: (current × (255 − opacity) + next × opacity + 127) / 255.
inline uint8_t BlendMonthByte(uint32_t current, uint32_t next, uint32_t opacity) {
    const uint32_t sum = current * (255 - opacity) + next * opacity + 127;
    return static_cast<uint8_t>((sum + (sum >> 8) + 1) >> 8); // sum / 255 for sum < 65535
}

// The monthly day image of a save request: this month's map and next month's, both placed on
// the output, blended byte by byte (alpha too, so that pixels no map covers stay transparent)
// into `out`, which may be `current` itself. All three are 32-bit ARGB bitmaps of one size;
// false, with `out` untouched, when they are not.
bool BlendMonths(const QImage& current, const QImage& next, uint8_t opacity, QImage& out);

} // namespace render
