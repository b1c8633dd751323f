/*
 * Lowers a font's size step by step, measuring each size anew for the caller's test, until the
 * test passes or the floor is reached.
 */
#include "ui/font_fitting.h"

#include <algorithm>

namespace {

constexpr double kSmallestPoints = 6;
constexpr int kSmallestPixels = 8;
constexpr double kPointStep = 0.5;

} // namespace

QFont ShrinkFontToFit(QFont font, const std::function<bool(DialogBaseUnits)>& fits) {
    while (!fits(BaseUnitsOf(font))) {
        // Qt reports a pixel size of -1 for a font sized in points, so this picks the unit to step
        // in.
        if (font.pixelSize() > 0) {
            if (font.pixelSize() <= kSmallestPixels)
                break;
            font.setPixelSize(font.pixelSize() - 1);
        } else {
            if (font.pointSizeF() <= kSmallestPoints)
                break;
            // The last step is shortened to land on the floor: 6.3 goes to 6, not 5.8.
            font.setPointSizeF(std::max(kSmallestPoints, font.pointSizeF() - kPointStep));
        }
    }
    return font;
}
