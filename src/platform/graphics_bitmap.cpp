#include "platform/graphics.h"

#include "platform/bitmap_memory.h"

#include <QPainter>

#include <cstring>

namespace platform {

GpStatus CreateBitmap(int width, int height, QImage& out) {
    if (width < 1 || height < 1)
        return GpStatus::InvalidParameter;
    // Both factors are below 2^31, so the product cannot overflow 64 bits.
    if (qint64(width) * qint64(height) > kMaxBitmapPixels)
        return GpStatus::OutOfMemory;
    QImage bitmap = AllocateImage(width, height, kArgb32); // zeroed: fully transparent
    if (bitmap.isNull())
        return GpStatus::OutOfMemory;
    out = std::move(bitmap);
    return GpStatus::Ok;
}

GpStatus CopyPixels(const QImage& src, QImage& dst) {
    if (src.isNull() || src.format() != kArgb32 || dst.format() != kArgb32 ||
        src.size() != dst.size())
        return GpStatus::InvalidParameter;
    dst.bits(); // detach once, if at all
    const size_t rowBytes = size_t(src.width()) * 4;
    for (int y = 0; y < src.height(); ++y)
        std::memcpy(dst.scanLine(y), src.constScanLine(y), rowBytes);
    return GpStatus::Ok;
}

namespace {

bool IsOpaque(const QImage& image) {
    // A row's words are ANDed together without a branch, which the compiler turns into wide
    // vector operations: a whole map is checked at the speed memory is read.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb all = 0xFFFFFFFFu;
        for (int x = 0; x < image.width(); ++x)
            all &= row[x];
        if (qAlpha(all) != 255)
            return false;
    }
    return true;
}

// `rows`, when set, limits the draw to those rows of the target.
// The pixels of `dst` seen as premultiplied ARGB: the same words for opaque pixels, and the
// format Qt's fast scaling paths write.
QImage PremultipliedView(QImage& dst) {
    return QImage(dst.bits(), dst.width(), dst.height(), dst.bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied);
}

bool DrawWith(QImage& target, const QImage& src, const QRectF& dstRect, const QRectF& srcRect,
              const QRect& rows = {}) {
    QPainter painter(&target);
    if (!painter.isActive())
        return false;
    if (!rows.isNull())
        painter.setClipRect(rows);
    painter.setRenderHint(QPainter::SmoothPixmapTransform); // bilinear
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(dstRect, src, srcRect);
    return painter.end();
}

} // namespace

GpStatus DrawImage(QImage& dst, const QImage& src, const QRectF& dstRect, const QRectF& srcRect) {
    if (dst.isNull() || src.isNull())
        return GpStatus::InvalidParameter;
    if (dstRect.isEmpty() || srcRect.isEmpty())
        return GpStatus::Ok; // nothing to draw, as for a zero-width piece of a map
    // An opaque picture drawn over whole pixels covers each of them entirely: what was there
    // does not matter, and opaque pixels are the same words premultiplied or not. Drawn as
    // RGB32 into a premultiplied view of the same memory, the scaling takes Qt's fast path
    // (about three times faster for a map) without a copy of either bitmap.
    if (dst.format() == kArgb32 && src.format() == kArgb32 && dstRect == QRectF(dstRect.toRect()) &&
        IsOpaque(src)) {
        const QImage opaque(src.constBits(), src.width(), src.height(), src.bytesPerLine(),
                            QImage::Format_RGB32);
        QImage view = PremultipliedView(dst);
        return DrawWith(view, opaque, dstRect, srcRect) ? GpStatus::Ok : GpStatus::GenericError;
    }
    return DrawWith(dst, src, dstRect, srcRect) ? GpStatus::Ok : GpStatus::GenericError;
}

GpStatus DrawOpaqueRows(QImage& dst, const QImage& src, const QRectF& dstRect,
                        const QRectF& srcRect, int firstRow, int endRow) {
    if (dst.format() != kArgb32 || src.format() != QImage::Format_RGB32 ||
        dstRect != QRectF(dstRect.toRect()))
        return GpStatus::InvalidParameter;
    const QRect rows = QRect(0, firstRow, dst.width(), endRow - firstRow) & dst.rect();
    if (rows.isEmpty() || dstRect.isEmpty() || srcRect.isEmpty())
        return GpStatus::Ok;
    QImage view = PremultipliedView(dst);
    return DrawWith(view, src, dstRect, srcRect, rows) ? GpStatus::Ok : GpStatus::GenericError;
}

} // namespace platform
