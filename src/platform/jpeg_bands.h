#pragma once

#include "platform/data_file.h"
#include "platform/jpeg_bounds.h"
#include "platform/jpeg_reduction.h"

#include <QImage>
#include <QString>

#include <functional>

namespace platform {

// Decodes the colour JPEG file at `path` straight into `out`, a 32-bit image of the picture's size
// reduced by `reduction` (opaque pixels, 0xFFRRGGBB), its rows split in bands over the cores: each
// band's decoder skips the rows above it and decodes its own. The pixels are those of a decode
// from the top to the bottom. Each decoder reads the file through a small buffer of its own, so
// the file itself never sits in memory. Only for sequential (not progressive) JPEGs of three
// colour channels without an embedded colour profile: false, with `out` perhaps half written, for
// anything else. Damage the decoder works round (a file cut short, garbled data) is made up as a
// decode from the top to the bottom makes it up, as the general reader does; damage it cannot
// work round gives false, and the general reader fails on such a file too. With `damaged` given,
// it is set to whether the decoder worked round damage.
bool DecodeJpegInBands(const QString& path, QImage& out, JpegReduction reduction = {},
                       bool* damaged = nullptr);

// What the headers of a JPEG file tell.
struct JpegHeader {
    DataFileRefusal refusal = DataFileRefusal::None; // why the file was not read at all
    bool isJpeg = false;                             // the headers were read
    QSize size;                                      // the picture's full size
    bool bandDecodable = false;                      // DecodeJpegInBands takes it
    // The bytes of coefficients a progressive decode holds beside its pixels, whatever the
    // reduction (every scan refines them); 0 for a sequential file.
    qint64 progressiveBytes = 0;
    // The scans of a progressive file, counted up to kMaxJpegScans + 1; 1 for a sequential one.
    int scans = 0;
    // Whether a decode may be tried at all: not past the scans a real picture has.
    bool WithinBounds() const { return scans <= kMaxJpegScans; }
};

// Reads the headers of the file at `path` when it is a JPEG (a data file: see DataFile).
JpegHeader ReadJpegHeader(const QString& path);

// Whether the file at `path` is a JPEG DecodeJpegInBands takes, and if so its full size; read from
// the headers.
bool IsBandDecodableJpeg(const QString& path, QSize& size);

// A few decoded rows of a picture, as DecodeJpegInWindows hands them on: the picture's rows
// `first` to `end` - 1, which are the rows 0 to `end` - `first` - 1 of `rows` (the picture's width,
// Format_RGB32, opaque pixels; its memory is the decoder's, valid during the call). The rows
// `ownFirst` to `ownEnd` - 1 (of the picture) are this window's own: over a whole decode each
// row of the picture is the own row of exactly one window, and an own row lies at least `margin`
// rows inside its window wherever the picture goes on that far.
struct JpegWindow {
    const QImage& rows;
    int first, end;
    int ownFirst, ownEnd;
};

// Decodes the file at `path` as DecodeJpegInBands does (the same files, the same pixels, in at
// most `maxBands` bands), without ever holding the whole picture: each band's decoder fills a
// window of about a megabyte of rows, hands it to `take` on the band's thread, keeps the last
// 2 x `margin` rows and goes on. What `take` throws comes out of this call once every band has
// ended. `size` is the picture's size as IsBandDecodableJpeg read it,
// reduced by `reduction`. False, perhaps after some windows were handed on, for a file it does
// not take or one with damage the decoder cannot work round.
// With `damaged` given, it is set to whether the decoder worked round damage (a file cut short,
// its missing rows made up).
bool DecodeJpegInWindows(const QString& path, QSize size, int margin, int maxBands,
                         const std::function<void(const JpegWindow&)>& take,
                         JpegReduction reduction = {}, bool* damaged = nullptr);

} // namespace platform
