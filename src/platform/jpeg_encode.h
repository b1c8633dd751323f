#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Encodes a 32-bit image (Format_RGB32 or Format_ARGB32; the alpha byte is dropped) as a
// baseline JPEG file of `quality` (0 to 100) with 2 x 2 chroma subsampling, its JFIF density
// taken from the image's dots per metre, no colour profile and no comments, straight from the
// image's rows. Empty when the encoder fails (out of memory) or the image is of another format.
// A picture of a million pixels or more is encoded in bands on the cores (below); a smaller one
// is the very file Qt's JPEG writer makes of the same pixels.
QByteArray EncodeJpeg(const QImage& image, int quality);

// The same in up to `bands` bands of whole MCU rows, each encoded on a core of its own and each
// one restart interval of the file: it decodes to the pixels of Qt's writer's file, and differs
// from it only by a restart marker between two bands. A file of one band is Qt's writer's.
QByteArray EncodeJpegInBands(const QImage& image, int quality, int bands);

} // namespace platform
