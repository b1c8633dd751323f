#include "platform/graphics.h"

#include "platform/bitmap_memory.h"

#include <QPainter>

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

GpStatus DrawImage(QImage& dst, const QImage& src, const QRectF& dstRect, const QRectF& srcRect) {
    if (dst.isNull() || src.isNull())
        return GpStatus::InvalidParameter;
    if (dstRect.isEmpty() || srcRect.isEmpty())
        return GpStatus::Ok; // nothing to draw, as for a zero-width piece of a map
    QPainter painter(&dst);
    if (!painter.isActive())
        return GpStatus::WrongState;
    painter.setRenderHint(QPainter::SmoothPixmapTransform); // bilinear
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(dstRect, src, srcRect);
    return painter.end() ? GpStatus::Ok : GpStatus::GenericError;
}

} // namespace platform
