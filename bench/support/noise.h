#pragma once

#include <QImage>

#include <cstdint>

// A bitmap of pseudo-random pixels (a linear congruential sequence from `seed`), so that no
// branch of the code under measurement is favoured. `opaque` sets every alpha to 255.
inline QImage Noise(int width, int height, uint32_t seed, bool opaque = false) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = (seed = seed * 1664525u + 1013904223u) | (opaque ? 0xFF000000u : 0u);
    }
    return image;
}
