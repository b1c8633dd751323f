#include "render/altitude_thresholds.h"

#include "render/solar.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace render {
namespace {

// Single values in the order of their 32-bit keys: the key grows with the value.
uint32_t KeyOf(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

float ValueOf(uint32_t key) {
    return std::bit_cast<float>((key & 0x80000000u) ? key & 0x7FFFFFFFu : ~key);
}

// The first key in [lo, hi] where `holds` (false below, true from there on) is true; hi + 1 when
// it never is.
template <class Predicate> uint64_t FirstKeyWhere(uint32_t lo, uint32_t hi, Predicate holds) {
    uint64_t first = lo, last = uint64_t(hi) + 1;
    while (first < last) {
        const uint64_t middle = first + (last - first) / 2;
        if (holds(ValueOf(uint32_t(middle))))
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

} // namespace

AltitudeSineThresholds FindAltitudeSineThresholds(const DayNightMix& mix) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const uint32_t lo = KeyOf(-1.0f), hi = KeyOf(1.0f);
    auto band = [&mix](float x) { return BandOf(mix, AltitudeOfSine(x)); };

    AltitudeSineThresholds t;
    const uint64_t day = FirstKeyWhere(lo, hi, [&](float x) { return band(x) == Band::Day; });
    t.dayFrom = day > hi ? kInfinity : ValueOf(uint32_t(day));
    const uint64_t notNight =
        FirstKeyWhere(lo, hi, [&](float x) { return band(x) != Band::Night; });
    t.nightTo = notNight == lo ? -kInfinity : ValueOf(uint32_t(notNight - 1));
    return t;
}

} // namespace render
