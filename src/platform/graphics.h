#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

namespace platform {

// The outcome of a bitmap operation. The numbers are fixed: the diagnostic log shows them.
enum class GpStatus {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
};

// A 32-bit ARGB bitmap is a QImage in Format_ARGB32: one 0xAARRGGBB word per pixel.
inline constexpr QImage::Format kArgb32 = QImage::Format_ARGB32;

// The largest bitmap we agree to make or decode, in pixels (1 GiB at four bytes a pixel).
inline constexpr qint64 kMaxBitmapPixels = qint64(1) << 28;

// Decodes a BMP, GIF, JPEG, PNG (or, with the plugin installed, TIFF) file into a 32-bit ARGB
// bitmap, converting an embedded colour profile to sRGB. Only a regular file is read (see
// DataFile): anything else is AccessDenied at once. The header is read first: an image whose
// decoded size would be absurd is refused with OutOfMemory before anything is allocated.
// A JPEG is decoded at the strongest of libjpeg's reductions (1/2, 1/4, 1/8) that still gives at
// least `minimum` in both directions (a 0 asks nothing in its direction; an empty `minimum` the
// full size), so that its memory follows what the picture is needed for, not what the file
// declares; a progressive JPEG whose decoder would hold absurdly many coefficients is refused
// with OutOfMemory. Other formats are decoded at their full size. On failure `out` is left as it
// was.
GpStatus LoadBitmapFromFile(const QString& path, QImage& out, QSize minimum = QSize());

// Decodes a picture file straight to `size` pixels (stretched, proportions not kept), read and
// colour-managed as LoadBitmapFromFile reads it; JPEG files are decoded at a reduced scale, so
// a small picture of a large map costs a fraction of a full decode. A null image when the file
// is missing, unreadable or not a picture, or the size is empty.
QImage LoadScaledBitmapFromFile(const QString& path, QSize size);

// Makes a fully transparent 32-bit ARGB bitmap. A size that cannot be allocated gives
// OutOfMemory, a size below 1 InvalidParameter; `out` is then left as it was.
GpStatus CreateBitmap(int width, int height, QImage& out);

// Copies the pixels of `src` into `dst`, two 32-bit ARGB bitmaps of one size; `dst` is written
// in place (made a copy of its own first if it shared its pixels). InvalidParameter, with
// nothing copied, when they differ.
GpStatus CopyPixels(const QImage& src, QImage& dst);

// Draws the part `srcRect` of `src` scaled into `dstRect` of `dst`, bilinear, source-over.
GpStatus DrawImage(QImage& dst, const QImage& src, const QRectF& dstRect, const QRectF& srcRect);

// Draws as DrawImage does the opaque picture `src` (Format_RGB32) into a 32-bit ARGB `dst`, but
// only the rows `firstRow` to `endRow` - 1 of `dst`: those pixels come out as a whole draw makes
// them, and of `src` only the rows the scaling samples for them are read (at most two rows
// round each output row's centre). `dstRect` lies on whole pixels. Several threads may draw into
// one bitmap this way, on rows of their own, each through its own QImage over its pixels.
GpStatus DrawOpaqueRows(QImage& dst, const QImage& src, const QRectF& dstRect,
                        const QRectF& srcRect, int firstRow, int endRow);

// Writes a JPEG file (alpha is dropped). The file is written beside the target and renamed
// into place, so a reader never sees half a file and a failure leaves the old file.
GpStatus SaveJpeg(const QImage& image, const QString& path, int quality = 75);

// Writes a 32-bit BMP file (BI_RGB, alpha kept in the fourth byte), atomically as SaveJpeg.
GpStatus SaveBmp32(const QImage& image, const QString& path);

// Writes a lossless PNG file with its alpha, atomically as SaveJpeg.
GpStatus SavePng(const QImage& image, const QString& path);

} // namespace platform
