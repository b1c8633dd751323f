#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Decodes the colour JPEG file at `path` straight into `out`, a 32-bit image of the picture's size
// (opaque pixels, 0xFFRRGGBB), its rows split in bands over the cores: each band's decoder skips
// the rows above it and decodes its own. The pixels are those of a decode from the top to the
// bottom. Each decoder reads the file through a small buffer of its own, so the file itself never
// sits in memory. Only for sequential (not progressive) JPEGs of three colour channels without an
// embedded colour profile: false, with `out` perhaps half written, for anything else, and for a
// file with any damage the decoder notices, so that the caller can take its general path.
bool DecodeJpegInBands(const QString& path, QImage& out);

// Whether the file at `path` is a JPEG DecodeJpegInBands takes, and if so its size; read from
// the headers.
bool IsBandDecodableJpeg(const QString& path, QSize& size);

} // namespace platform
