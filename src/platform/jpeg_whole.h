#pragma once

#include <QString>

namespace platform {

// Whether the file at `path` is a JPEG that decodes from its first row to its last without any
// damage the decoder notices. A JPEG cut off part-way still decodes, its missing rows made up, with
// no more than a warning; this tells it from a whole one. A file past the decode's bounds (its
// scans, its time: see jpeg_bounds.h) is not whole either.
bool JpegDecodesWhole(const QString& path);

} // namespace platform
