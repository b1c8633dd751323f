#include "platform/graphics.h"

#include "platform/jpeg_encode.h"
#include "platform/replacement_file.h"

#include <QImageWriter>
#include <QtEndian>

#include <array>
#include <vector>

namespace platform {
namespace {

// Opens the file beside `path` that is renamed into place on commit (see ReplacementFile: a link
// at the path is replaced, never followed).
GpStatus OpenBeside(ReplacementFile& file) {
    if (file.Open())
        return GpStatus::Ok;
    return file.PermissionDenied() ? GpStatus::AccessDenied : GpStatus::Win32Error;
}

GpStatus Commit(ReplacementFile& file) {
    return file.Commit() ? GpStatus::Ok : GpStatus::Win32Error;
}

// The two headers of a bottom-up 32-bit BI_RGB bitmap file, little-endian.
std::array<uchar, 54> BmpHeaders(quint32 width, quint32 height, quint32 imageBytes) {
    std::array<uchar, 54> h{};
    auto put16 = [&h](int at, quint16 v) { qToLittleEndian(v, h.data() + at); };
    auto put32 = [&h](int at, quint32 v) { qToLittleEndian(v, h.data() + at); };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, 54 + imageBytes); // file size
    put32(10, 54);             // offset of the pixels
    put32(14, 40);             // size of the info header
    put32(18, width);
    put32(22, height); // positive: the bottom row comes first
    put16(26, 1);      // planes
    put16(28, 32);     // bits per pixel
    put32(30, 0);      // BI_RGB
    put32(34, imageBytes);
    put32(38, 3780); // 96 dots per inch, in dots per metre
    put32(42, 3780);
    return h;
}

// Encodes with Qt's writer for `format` into a file beside `path`, renamed into place.
GpStatus WriteEncoded(const QImage& image, const QString& path, const char* format) {
    ReplacementFile file(path);
    if (GpStatus status = OpenBeside(file); status != GpStatus::Ok)
        return status;
    QImageWriter writer(&file.Device(), format);
    if (!writer.write(image)) {
        file.Cancel();
        return GpStatus::Win32Error;
    }
    return Commit(file);
}

// Writes `bytes` into a file beside `path`, renamed into place.
GpStatus WriteBytes(const QByteArray& bytes, const QString& path) {
    ReplacementFile file(path);
    if (GpStatus status = OpenBeside(file); status != GpStatus::Ok)
        return status;
    if (file.Device().write(bytes) != bytes.size()) {
        file.Cancel();
        return GpStatus::Win32Error;
    }
    return Commit(file);
}

} // namespace

GpStatus SaveJpeg(const QImage& image, const QString& path, int quality) {
    if (image.isNull() || path.isEmpty() || quality < 0 || quality > 100)
        return GpStatus::InvalidParameter;
    // The encoder takes the colour channels of 32-bit rows as they are; the alpha byte is dropped.
    const bool wordRows = image.format() == kArgb32 || image.format() == QImage::Format_RGB32;
    const QByteArray encoded =
        EncodeJpeg(wordRows ? image : image.convertToFormat(QImage::Format_RGB32), quality);
    if (encoded.isEmpty())
        return GpStatus::OutOfMemory;
    return WriteBytes(encoded, path);
}

GpStatus SaveBmp32(const QImage& image, const QString& path) {
    if (image.isNull() || path.isEmpty())
        return GpStatus::InvalidParameter;
    const QImage argb = image.convertToFormat(kArgb32);
    if (argb.isNull())
        return GpStatus::OutOfMemory;
    const quint64 imageBytes = quint64(argb.width()) * quint64(argb.height()) * 4;
    if (imageBytes + 54 > 0xFFFFFFFFull)
        return GpStatus::ValueOverflow;

    ReplacementFile file(path);
    if (GpStatus status = OpenBeside(file); status != GpStatus::Ok)
        return status;
    const auto headers = BmpHeaders(argb.width(), argb.height(), quint32(imageBytes));
    bool written = file.Device().write(reinterpret_cast<const char*>(headers.data()),
                                       headers.size()) == qint64(headers.size());
    // Each pixel goes out as the bytes B, G, R, A: the 0xAARRGGBB word in little-endian order.
    std::vector<quint32> row(argb.width());
    for (int y = argb.height() - 1; written && y >= 0; --y) {
        const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            row[x] = qToLittleEndian(line[x]);
        const qint64 bytes = qint64(row.size() * sizeof(quint32));
        written = file.Device().write(reinterpret_cast<const char*>(row.data()), bytes) == bytes;
    }
    if (!written) {
        file.Cancel();
        return GpStatus::Win32Error;
    }
    return Commit(file);
}

GpStatus SavePng(const QImage& image, const QString& path) {
    if (image.isNull() || path.isEmpty())
        return GpStatus::InvalidParameter;
    return WriteEncoded(image, path, "png");
}

} // namespace platform
