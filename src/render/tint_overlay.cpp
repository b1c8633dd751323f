#include "render/tint_overlay.h"

#include "platform/graphics.h"

#include <algorithm>

namespace render {

void TintOverlay(QImage& bmOut, QImage& overlay, const QRgb& colour) {
    if (overlay.format() != platform::kArgb32 || bmOut.format() != platform::kArgb32)
        return;
    const int width = std::min(bmOut.width(), overlay.width());
    const int height = std::min(bmOut.height(), overlay.height());
    for (int y = 0; y < overlay.height(); ++y) {
        auto* layer = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        for (int x = 0; x < overlay.width(); ++x)
            layer[x] = TintPixel(layer[x], colour);
        if (y >= height)
            continue;
        auto* map = reinterpret_cast<QRgb*>(bmOut.scanLine(y));
        for (int x = 0; x < width; ++x)
            map[x] = OverPixel(layer[x], map[x]);
    }
}

} // namespace render
