#pragma once

#include <QImage>
#include <QRgb>

namespace render {

// The layer's pixel for an overlay pixel: the layer colour with the overlay's red channel as
// its alpha. White gives the full colour, black nothing, grey a proportional share.
inline QRgb TintPixel(QRgb overlay, QRgb colour) {
    return (overlay & 0x00FF0000u) << 8 | (colour & 0x00FFFFFFu);
}

// Source-over of a non-premultiplied layer pixel onto a map pixel.
inline QRgb OverPixel(QRgb layer, QRgb map) {
    const uint32_t a = qAlpha(layer);
    if (a == 0)
        return map;
    if (a == 255)
        return layer;
    auto mix = [a](uint32_t l, uint32_t m) { return (l * a + m * (255 - a) + 127) / 255; };
    return qRgba(mix(qRed(layer), qRed(map)), mix(qGreen(layer), qGreen(map)), mix(qBlue(layer), qBlue(map)),
                 a + (qAlpha(map) * (255 - a) + 127) / 255);
}

// Turns the placed greyscale overlay into a layer of one colour (`colour` is an opaque ARGB
// word) and lays it over `bmOut` from the top-left corner. `overlay` is rewritten.
void TintOverlay(QImage& bmOut, QImage& overlay, const QRgb& colour);

} // namespace render
