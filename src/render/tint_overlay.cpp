/*
 * Blends a greyscale overlay onto the map in place, pixel by pixel, by way of TintPixel and
 * OverPixel.
 */
#include "render/tint_overlay.h"

#include "platform/graphics.h"

#include <algorithm>

namespace render {

void TintOverlay(QImage& bmOut, const QImage& overlay, const QRgb& colour) {
    if (overlay.format() != platform::kArgb32 || bmOut.format() != platform::kArgb32)
        return;
    // Only the area both images share is worked, so a smaller overlay leaves the map's remaining
    // right and bottom edges unchanged.
    const int width = std::min(bmOut.width(), overlay.width());
    const int height = std::min(bmOut.height(), overlay.height());
    for (int y = 0; y < height; ++y) {
        const auto* layer = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
        auto* map = reinterpret_cast<QRgb*>(bmOut.scanLine(y));
        for (int x = 0; x < width; ++x)
            map[x] = OverPixel(TintPixel(layer[x], colour), map[x]);
    }
}

} // namespace render
