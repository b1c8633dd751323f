#pragma once

#include <QImage>
#include <QRgb>

namespace render {

// The layer's pixel for an overlay pixel: the layer colour with the overlay's red channel as
// its alpha. White gives the full colour, black nothing, grey a proportional share.
inline QRgb TintPixel(QRgb overlay, QRgb colour) {
    return (overlay & 0x00FF0000u) << 8 | (colour & 0x00FFFFFFu);
}

// Source-over of a non-premultiplied layer pixel onto a map pixel, each channel rounded:
// channel = round((layer × a + map × (255 − a)) / 255), alpha = a + round(map alpha × (255 − a) /
// 255). Red with blue and green with alpha are worked two at a time in one 32-bit word each.
inline QRgb OverPixel(QRgb layer, QRgb map) {
    const uint32_t a = layer >> 24, ia = 255 - a;
    // round(x / 255) for each 16-bit lane of x, x <= 255 × 255.
    auto div255 = [](uint32_t x) {
        x += 0x00800080u;
        return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    const uint32_t redBlue = div255((layer & 0x00FF00FFu) * a + (map & 0x00FF00FFu) * ia);
    const uint32_t green = div255(((layer >> 8) & 0xFFu) * a + ((map >> 8) & 0xFFu) * ia);
    const uint32_t alpha = a + div255((map >> 24) * ia);
    return alpha << 24 | redBlue | green << 8;
}

// Lays the placed greyscale overlay over `bmOut` from the top-left corner as a layer of one
// colour (`colour` is an opaque ARGB word): each overlay pixel becomes TintPixel on the way, so
// the overlay itself is left as it is.
void TintOverlay(QImage& bmOut, const QImage& overlay, const QRgb& colour);

} // namespace render
