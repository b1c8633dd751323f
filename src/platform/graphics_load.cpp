#include "platform/graphics.h"

#include "platform/bitmap_memory.h"
#include "platform/data_file.h"
#include "platform/jpeg_bands.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>

#include <optional>

namespace platform {
namespace {

// Decoders refuse to allocate more than this many megabytes. It is set well above the pixel
// limit (some decoders work in 64 bits a pixel); the pixel limit is what we really enforce.
constexpr int kDecoderAllocationLimitMb = 2 * int(kMaxBitmapPixels * 4 / (1024 * 1024));

// A progressive JPEG's decoder holds every coefficient of the picture, at full size whatever the
// reduction, until its last scan: at most this many bytes of them are agreed to. A world map of
// 10800 x 5400 needs 175 MiB; a tiny file declaring 16384 x 16384 would take 768 MiB.
constexpr qint64 kMaxProgressiveBytes = qint64(256) << 20;

// A file the general reader reads within a decode's deadline: past it, or once the process is
// closing, the reader is given no more bytes (its decoder then ends the picture at once) and the
// picture is refused.
class DeadlineFile : public QFile {
public:
    bool Cut() const { return m_cut; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_deadline.Passed()) {
            m_cut = true;
            return -1;
        }
        return QFile::readData(data, maxSize);
    }

private:
    DecodeDeadline m_deadline;
    bool m_cut = false;
};

bool TooManyPixels(const QSize& size) {
    return qint64(size.width()) * qint64(size.height()) > kMaxBitmapPixels;
}

GpStatus StatusOfRefusal(DataFileRefusal refusal) {
    return refusal == DataFileRefusal::Missing ? GpStatus::FileNotFound : GpStatus::AccessDenied;
}

// Whether a JPEG of these headers may be decoded at all, with its pixels reduced to `decoded`.
bool FitsDecoderMemory(const JpegHeader& header, QSize decoded) {
    return header.progressiveBytes <= kMaxProgressiveBytes && !TooManyPixels(decoded);
}

// Whether a JPEG of these headers may be decoded at all: not past the decode's bounds, and with
// its pixels reduced to `decoded` within the decoder's memory.
bool Decodable(const JpegHeader& header, QSize decoded) {
    return header.WithinBounds() && FitsDecoderMemory(header, decoded);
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

// Decodes straight into bitmap memory when the decoder writes 32-bit pixels, as it does for
// JPEG: no second copy of the picture is made, and opaque RGB32 pixels already are the ARGB32
// words we want. Nothing, with nothing read, when the decoder does not write such pixels.
std::optional<GpStatus> DecodeInPlace(QImageReader& reader, QSize size, QImage& out,
                                      QColorSpace& embedded) {
    const QImage::Format format = reader.imageFormat();
    if (!size.isValid() || (format != QImage::Format_RGB32 && format != kArgb32))
        return std::nullopt;
    ImageMemory memory = AllocateImageMemory(size.width(), size.height());
    if (!memory.pixels)
        return GpStatus::OutOfMemory;
    QImage target(memory.pixels, size.width(), size.height(), qsizetype(size.width()) * 4, format);
    const bool read = reader.read(&target);
    const bool inPlace = read && target.constBits() == memory.pixels && target.size() == size &&
                         (target.format() == QImage::Format_RGB32 || target.format() == kArgb32);
    if (!inPlace) {
        ReleaseImageMemory(memory);
        if (!read)
            return StatusOfReaderError(reader.error());
        if (TooManyPixels(target.size())) // the decoder made a picture of its own after all
            return GpStatus::OutOfMemory;
        embedded = target.colorSpace();
        out = std::move(target).convertToFormat(kArgb32);
        return GpStatus::Ok;
    }
    embedded = target.colorSpace();
    target = QImage();
    out = AdoptImage(memory, size.width(), size.height(), kArgb32);
    out.setColorSpace(embedded);
    return GpStatus::Ok;
}

// A colour JPEG that ReadJpegHeader found band-decodable, decoded reduced to `size` by
// libjpeg-turbo with its rows in bands on every core, into bitmap memory of its own.
GpStatus DecodeJpegOnEveryCore(const QString& path, QSize size, JpegReduction reduction,
                               QImage& out) {
    ImageMemory memory = AllocateImageMemory(size.width(), size.height());
    if (!memory.pixels)
        return GpStatus::OutOfMemory;
    QImage image = AdoptImage(memory, size.width(), size.height(), kArgb32);
    if (!DecodeJpegInBands(path, image, reduction))
        return GpStatus::UnknownImageFormat;
    out = std::move(image);
    return GpStatus::Ok;
}

// The reader set up as every load uses it: the picture as stored (EXIF orientation ignored),
// decoders held to the memory ceiling.
void SetUpReader(QImageReader& reader) {
    reader.setAutoTransform(false);
    reader.setAllocationLimit(kDecoderAllocationLimitMb);
}

bool HasFewerThanEightBitsAPixel(QImage::Format format) {
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

bool NeedsSrgb(const QColorSpace& colorSpace) {
    return colorSpace.isValid() && colorSpace != QColorSpace(QColorSpace::SRgb);
}

} // namespace

GpStatus LoadBitmapFromFile(const QString& path, QImage& out, QSize minimum) {
    // The header alone tells the size for every format we read; refuse before decoding. A colour
    // JPEG's headers, read by the decoder that then decodes it, are all it needs.
    const JpegHeader header = ReadJpegHeader(path);
    if (header.refusal != DataFileRefusal::None)
        return StatusOfRefusal(header.refusal);
    const JpegReduction reduction =
        header.isJpeg ? JpegReduction::Keeping(header.size, minimum) : JpegReduction();
    const QSize reduced = reduction.Of(header.size);
    if (header.isJpeg && !header.WithinBounds())
        return GpStatus::UnknownImageFormat;
    if (header.isJpeg && !FitsDecoderMemory(header, reduced))
        return GpStatus::OutOfMemory;
    if (header.bandDecodable) // its decoder's verdict is final: the general reader fails alike
        return DecodeJpegOnEveryCore(path, reduced, reduction, out);

    DataFile data(path);
    DeadlineFile file;
    if (!data.TakeInto(file))
        return StatusOfRefusal(data.Refusal());
    QImageReader reader(&file);
    SetUpReader(reader);
    if (!reader.canRead())
        return StatusOfReaderError(reader.error());
    QSize announced = reader.size();
    if (!header.isJpeg && announced.isValid() && TooManyPixels(announced))
        return GpStatus::OutOfMemory;
    if (reduction.Denominator() > 1) {
        reader.setScaledSize(reduced); // decoded reduced in the DCT, as libjpeg is asked
        announced = reduced;
    }

    QImage argb;
    QColorSpace embedded;
    if (const auto status = DecodeInPlace(reader, announced, argb, embedded)) {
        if (*status != GpStatus::Ok)
            return *status;
    } else {
        QImage decoded;
        if (!reader.read(&decoded))
            return StatusOfReaderError(reader.error());
        if (TooManyPixels(decoded.size()))
            return GpStatus::OutOfMemory;
        embedded = decoded.colorSpace();
        argb = std::move(decoded).convertToFormat(kArgb32);
    }
    if (file.Cut())
        return GpStatus::UnknownImageFormat;
    if (argb.isNull())
        return GpStatus::OutOfMemory;
    if (NeedsSrgb(embedded)) {
        argb.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
        if (argb.format() != kArgb32)
            argb = argb.convertToFormat(kArgb32);
        if (argb.isNull())
            return GpStatus::OutOfMemory;
    }
    out = std::move(argb);
    return GpStatus::Ok;
}

QImage LoadScaledBitmapFromFile(const QString& path, QSize size) {
    if (path.isEmpty() || size.isEmpty())
        return {};
    const JpegHeader header = ReadJpegHeader(path);
    if (header.refusal != DataFileRefusal::None || (header.isJpeg && !Decodable(header, size)))
        return {};
    DataFile data(path);
    DeadlineFile file;
    if (!data.TakeInto(file))
        return {};
    QImageReader reader(&file);
    SetUpReader(reader);
    // Decoders that scale while they read mix the palette indices of pictures under 8 bits a
    // pixel as if they were shades; those are read whole, in their colours, and scaled after.
    if (!HasFewerThanEightBitsAPixel(reader.imageFormat()))
        reader.setScaledSize(size);
    QImage image;
    if (!reader.read(&image) || file.Cut())
        return {};
    if (HasFewerThanEightBitsAPixel(image.format()))
        image = std::move(image).convertToFormat(kArgb32);
    if (NeedsSrgb(image.colorSpace()))
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace platform
