#pragma once

#include "platform/graphics.h"

#include <QImage>
#include <QString>

namespace render {

// The image encoders the program writes with.
enum class EncoderId { None, Bmp, Jpeg, Png };

// The encoder for a MIME type, matched exactly ("image/jpeg", "image/bmp", "image/png"):
// its index in the encoder list, or -1 when there is none (`*clsid` is then left alone).
int FindEncoderClsid(const QString& mimeType, EncoderId* clsid);

// The MIME type of an encoder; empty for None.
QString MimeTypeOf(EncoderId encoder);

// Saves `image` to `path` with the encoder (JPEG at its default quality).
platform::GpStatus SaveWithEncoder(const QImage& image, const QString& path, EncoderId encoder);

// Why a save to `path` failed, in words ("No such file or directory"), found by trying to
// open a file there the way a save does (nothing is left behind). When that works, the
// failure came later: the picture could not be encoded or written in full.
QString SaveFailureReason(const QString& path);

} // namespace render
