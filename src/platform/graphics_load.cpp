#include "platform/graphics.h"

#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>

namespace platform {
namespace {

// Decoders refuse to allocate more than this many megabytes. It is set well above the pixel
// limit (some decoders work in 64 bits a pixel); the pixel limit is what we really enforce.
constexpr int kDecoderAllocationLimitMb = 2 * int(kMaxBitmapPixels * 4 / (1024 * 1024));

bool TooManyPixels(const QSize& size) {
    return qint64(size.width()) * qint64(size.height()) > kMaxBitmapPixels;
}

GpStatus StatusOfReaderError(QImageReader::ImageReaderError error) {
    switch (error) {
    case QImageReader::FileNotFoundError:
        return GpStatus::FileNotFound;
    case QImageReader::DeviceError:
        return GpStatus::Win32Error;
    case QImageReader::UnsupportedFormatError:
    case QImageReader::InvalidDataError:
        return GpStatus::UnknownImageFormat;
    case QImageReader::UnknownError:
        break;
    }
    return GpStatus::GenericError;
}

} // namespace

GpStatus LoadBitmapFromFile(const QString& path, QImage& out) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return GpStatus::FileNotFound;
    if (!info.isFile())
        return GpStatus::AccessDenied;
    if (!info.isReadable())
        return GpStatus::AccessDenied;

    QImageReader reader(path);
    reader.setAutoTransform(false); // the picture is used as stored, like the Windows decoder
    reader.setAllocationLimit(kDecoderAllocationLimitMb);
    if (!reader.canRead())
        return StatusOfReaderError(reader.error());

    // The header alone tells the size for every format we read; refuse before decoding.
    const QSize announced = reader.size();
    if (announced.isValid() && TooManyPixels(announced))
        return GpStatus::OutOfMemory;

    QImage decoded;
    if (!reader.read(&decoded))
        return StatusOfReaderError(reader.error());
    if (TooManyPixels(decoded.size()))
        return GpStatus::OutOfMemory;

    const QColorSpace embedded = decoded.colorSpace();
    QImage argb = decoded.convertToFormat(kArgb32);
    decoded = QImage(); // release the decoder's copy before the colour conversion
    if (argb.isNull())
        return GpStatus::OutOfMemory;
    const QColorSpace srgb(QColorSpace::SRgb);
    if (embedded.isValid() && embedded != srgb) {
        argb.convertToColorSpace(srgb);
        if (argb.format() != kArgb32)
            argb = argb.convertToFormat(kArgb32);
        if (argb.isNull())
            return GpStatus::OutOfMemory;
    }
    out = std::move(argb);
    return GpStatus::Ok;
}

} // namespace platform
