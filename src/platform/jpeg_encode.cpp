#include "platform/jpeg_encode.h"

#include "platform/jpeg_error_trap.h"
#include "platform/jpeg_splice.h"
#include "platform/row_bands.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <jerror.h>

namespace platform {
namespace {

// The rows' bytes as the encoder takes them: the 0xAARRGGBB word of each pixel in memory order.
constexpr J_COLOR_SPACE kWordOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The JFIF density of the image: in dots per inch when its dots per metre come closer to whole
// inches than to whole centimetres, as Qt's writer decides.
void SetDensity(const QImage& image, jpeg_compress_struct& info) {
    const double perMetreX = image.dotsPerMeterX(), perMetreY = image.dotsPerMeterY();
    const auto offWhole = [](double value) { return std::abs(value - std::round(value)); };
    const double offInch = offWhole(perMetreX * 2.54 / 100) + offWhole(perMetreY * 2.54 / 100);
    const double offCm = (offWhole(perMetreX / 100) + offWhole(perMetreY / 100)) * 2.54;
    if (offInch < offCm) {
        info.density_unit = 1;
        info.X_density = UINT16(std::lround(perMetreX * 2.54 / 100));
        info.Y_density = UINT16(std::lround(perMetreY * 2.54 / 100));
    } else {
        info.density_unit = 2;
        info.X_density = UINT16((image.dotsPerMeterX() + 50) / 100);
        info.Y_density = UINT16((image.dotsPerMeterY() + 50) / 100);
    }
}

// Where the encoder writes: a buffer of ours, grown by doubling. The buffer has one owner, this
// struct's holder, whatever way the encoder ends; libjpeg only ever sees its free space.
struct GrowingDestination {
    jpeg_destination_mgr manager; // first, so that the encoder's pointer is this destination's
    unsigned char* bytes;
    size_t capacity;
    size_t used; // set when the encoder finishes
};

constexpr size_t kFirstDestinationBytes = 64 * 1024;

GrowingDestination& DestinationOf(j_compress_ptr info) {
    return *reinterpret_cast<GrowingDestination*>(info->dest);
}

void InitDestination(j_compress_ptr info) {
    GrowingDestination& destination = DestinationOf(info);
    destination.manager.next_output_byte = destination.bytes;
    destination.manager.free_in_buffer = destination.capacity;
}

boolean GrowDestination(j_compress_ptr info) {
    GrowingDestination& destination = DestinationOf(info);
    const size_t capacity = destination.capacity * 2;
    auto* grown = static_cast<unsigned char*>(std::realloc(destination.bytes, capacity));
    if (!grown)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 10); // the old buffer stays ours, and is freed once
    destination.manager.next_output_byte = grown + destination.capacity;
    destination.manager.free_in_buffer = capacity - destination.capacity;
    destination.bytes = grown;
    destination.capacity = capacity;
    return TRUE;
}

void TermDestination(j_compress_ptr info) {
    GrowingDestination& destination = DestinationOf(info);
    destination.used = destination.capacity - destination.manager.free_in_buffer;
}

// The rows `first` to `end` - 1 of the image as a picture of their own; `restartRows` MCU rows
// to a restart interval, none when 0, written into `destination` (whose buffer the caller
// frees whatever the outcome). Plain C data only between setjmp and the encoder's end.
bool Encode(const QImage& image, int quality, int first, int end, int restartRows,
            GrowingDestination& destination) {
    jpeg_compress_struct info;
    JpegErrorTrap trap;
    trap.Attach(info);
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    destination.manager.init_destination = InitDestination;
    destination.manager.empty_output_buffer = GrowDestination;
    destination.manager.term_destination = TermDestination;
    info.dest = &destination.manager;
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(end - first);
    info.input_components = 4;
    info.in_color_space = kWordOrder;
    jpeg_set_defaults(&info);
    SetDensity(image, info);
    jpeg_set_quality(&info, quality, TRUE);
    info.restart_in_rows = restartRows;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The encoder only reads the rows it is given.
        JSAMPROW row = const_cast<uchar*>(image.constScanLine(first + int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// The encoded rows; empty when the encoder ran out of memory. A copy that cannot be had throws
// std::bad_alloc, with the encoder's buffer freed.
QByteArray EncodeRows(const QImage& image, int quality, int first, int end, int restartRows) {
    GrowingDestination destination{};
    destination.bytes = static_cast<unsigned char*>(std::malloc(kFirstDestinationBytes));
    if (!destination.bytes)
        return {};
    destination.capacity = kFirstDestinationBytes;
    const bool encoded = Encode(image, quality, first, end, restartRows, destination);
    const std::unique_ptr<unsigned char, decltype(&std::free)> bytes(destination.bytes, &std::free);
    if (!encoded || destination.used > size_t(INT_MAX))
        return {};
    return QByteArray(reinterpret_cast<const char*>(bytes.get()), qsizetype(destination.used));
}

bool Encodable(const QImage& image, int quality) {
    return !image.isNull() && quality >= 0 && quality <= 100 &&
           (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
}

// With 2 x 2 chroma subsampling an MCU covers 16 x 16 pixels.
constexpr int kMcuSide = 16;
// A restart interval counts at most this many MCUs.
constexpr qint64 kMaxRestartMcus = 0xFFFF;
// Bands smaller than this are not worth a thread of their own.
constexpr qint64 kMinPixelsPerBand = qint64(1) << 19;

int McuCount(int pixels) {
    return (pixels + kMcuSide - 1) / kMcuSide;
}

} // namespace

QByteArray EncodeJpegInBands(const QImage& image, int quality, int bands) {
    if (!Encodable(image, quality))
        return {};
    const int mcuRows = McuCount(image.height());
    const int rowsPerBand = (mcuRows + std::max(1, bands) - 1) / std::max(1, bands);
    bands = (mcuRows + rowsPerBand - 1) / rowsPerBand;
    if (bands <= 1 || qint64(rowsPerBand) * McuCount(image.width()) > kMaxRestartMcus)
        return EncodeRows(image, quality, 0, image.height(), 0);
    QList<QByteArray> encoded(bands);
    ForEachRowBand(
        bands, 1,
        [&](int firstBand, int endBand) {
            for (int band = firstBand; band < endBand; ++band) {
                const int first = band * rowsPerBand * kMcuSide;
                const int end = std::min(image.height(), first + rowsPerBand * kMcuSide);
                encoded[band] = EncodeRows(image, quality, first, end, rowsPerBand);
            }
        },
        bands, 1);
    for (const QByteArray& band : encoded)
        if (band.isEmpty())
            return {};
    QByteArray whole = SpliceJpegBands(encoded, image.height());
    return whole.isEmpty() ? EncodeRows(image, quality, 0, image.height(), 0) : whole;
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
    const qint64 pixels = qint64(image.width()) * image.height();
    return EncodeJpegInBands(image, quality,
                             int(std::min<qint64>(CoreCount(), pixels / kMinPixelsPerBand)));
}

} // namespace platform
