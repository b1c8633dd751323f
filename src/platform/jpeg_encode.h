#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Encodes a 32-bit image (Format_RGB32 or Format_ARGB32; the alpha byte is dropped) as a
// baseline JPEG file of `quality` (0 to 100) with 2 x 2 chroma subsampling, its JFIF density
// taken from the image's dots per metre, no colour profile and no comments: the bytes Qt's JPEG
// writer makes of the same pixels, straight from the image's rows. Empty when the encoder fails
// (out of memory) or the image is of another format.
QByteArray EncodeJpeg(const QImage& image, int quality);

} // namespace platform
