#pragma once

#include <QByteArrayView>
#include <QImage>

namespace platform {

// Decodes a colour JPEG straight into `out`, a 32-bit image of the picture's size (opaque
// pixels, 0xFFRRGGBB), its rows split in bands over the cores: each band's decoder skips the
// rows above it and decodes its own. The pixels are those of a decode from the top to the
// bottom. Only for sequential (not progressive) JPEGs of three colour channels without an
// embedded colour profile: false, with `out` perhaps half written, for anything else, and for a
// file with any damage the decoder notices, so that the caller can take its general path.
bool DecodeJpegInBands(QByteArrayView file, QImage& out);

// Whether `file` is a JPEG DecodeJpegInBands takes, and if so its size; read from the headers.
bool IsBandDecodableJpeg(QByteArrayView file, QSize& size);

} // namespace platform
