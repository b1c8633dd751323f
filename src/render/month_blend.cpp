#include "render/month_blend.h"

#include "platform/graphics.h"

namespace render {

bool BlendMonths(const QImage& current, const QImage& next, uint8_t opacity, QImage& out) {
    const QSize size = current.size();
    if (current.format() != platform::kArgb32 || next.format() != platform::kArgb32 ||
        out.format() != platform::kArgb32 || next.size() != size || out.size() != size)
        return false;
    const int bytes = size.width() * 4;
    out.bits(); // detach once, if at all, so that the rows below are written in place
    for (int y = 0; y < size.height(); ++y) {
        // Each byte is read before it is written, so `out` may be `current`.
        const uint8_t* a = current.constScanLine(y);
        const uint8_t* b = next.constScanLine(y);
        uint8_t* o = out.scanLine(y);
        for (int i = 0; i < bytes; ++i)
            o[i] = BlendMonthByte(a[i], b[i], opacity);
    }
    return true;
}

} // namespace render
