#include "platform/jpeg_encode.h"

#include "platform/jpeg_error_trap.h"

#include <cmath>
#include <cstdlib>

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

// The encoded bytes land in memory the encoder allocates with malloc: `bytes`, freed by the
// caller whatever the outcome. Plain C data only between setjmp and the encoder's end.
bool Encode(const QImage& image, int quality, unsigned char** bytes, unsigned long* size) {
    jpeg_compress_struct info;
    JpegErrorTrap trap;
    trap.Attach(info);
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, bytes, size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 4;
    info.in_color_space = kWordOrder;
    jpeg_set_defaults(&info);
    SetDensity(image, info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The encoder only reads the rows it is given.
        JSAMPROW row = const_cast<uchar*>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, int quality) {
    if (image.isNull() || quality < 0 || quality > 100 ||
        (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32))
        return {};
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    QByteArray encoded;
    if (Encode(image, quality, &bytes, &size) && size <= unsigned(INT_MAX))
        encoded = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
    std::free(bytes);
    return encoded;
}

} // namespace platform
