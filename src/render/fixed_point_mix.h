#pragma once

#include "render/day_night_pixel.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

// Integer forms of the pixel mixes, for the hot loop. A share that is a whole multiple of 2^-32
// becomes the integer share * 2^32; a share times a channel (0-255) and the sum of two such
// products are then exact in double precision as well as in 64-bit integers, so truncating the
// double sum and shifting the integer sum right by 32 give the same byte.
namespace render {

inline constexpr double kFixedOne = 4294967296.0; // 2^32

// The integer form of a single-precision share, when it has one.
inline std::optional<uint64_t> FixedShare(double share) {
    const double scaled = share * kFixedOne;
    if (!(scaled >= 0) || scaled > 2 * kFixedOne || scaled != std::floor(scaled))
        return std::nullopt;
    return uint64_t(scaled);
}

// Two shares of one mix, in integers. Their sum stays below 256 / 255, so a mix of two bytes
// never reaches 256 and needs no clamp.
struct FixedShares {
    uint64_t first = 0;
    uint64_t second = 0;
};

inline std::optional<FixedShares> FixedSharesOf(double first, double second) {
    const auto a = FixedShare(first), b = FixedShare(second);
    if (!a || !b || double(*a + *b) >= kFixedOne * 256.0 / 255.0)
        return std::nullopt;
    return FixedShares{*a, *b};
}

// Per channel: truncation of (first share * first byte + second share * second byte).
inline uint32_t FixedMix(const FixedShares& s, uint32_t first, uint32_t second) {
    auto channel = [&](int shift) {
        return uint32_t((s.first * ChannelOf(first, shift) + s.second * ChannelOf(second, shift)) >>
                        32)
               << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// Cloud cover of every opacity 0-255 in integer form: opacity and clear share of CoverOf.
// Every c / 255 rounded to single is a multiple of 2^-32, so the table is always exact.
struct FixedCoverTable {
    std::array<FixedShares, 256> byMean{};
};

inline FixedCoverTable MakeFixedCoverTable() {
    FixedCoverTable table;
    for (uint32_t c = 0; c < 256; ++c) {
        const uint32_t grey = c << 16 | c << 8 | c;
        const CloudCover cover = CoverOf(grey);
        table.byMean[c] = {uint64_t(cover.opacity * kFixedOne), uint64_t(cover.clear * kFixedOne)};
    }
    return table;
}

// The mean of a clouds pixel's three channels, truncated (as CoverOf takes it).
inline uint32_t CloudMean(uint32_t cloud) {
    return (ChannelOf(cloud, 16) + ChannelOf(cloud, 8) + ChannelOf(cloud, 0)) / 3;
}

} // namespace render
