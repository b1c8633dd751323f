/*
 * Prepares the two things that decide a label's size in pixels: a font in points and the dots per
 * meter of the bitmap it is drawn on.
 */
#include "render/label_font.h"

#include "platform/bitmap_memory.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr uint32_t kLargestPoints = 1000;
// No screen has a ratio near this; past it a typo would make every label cover the map.
constexpr qreal kLargestPixelRatio = 8.0;

} // namespace

std::optional<QFont> LabelFont(const QString& family, uint32_t points, int32_t bold,
                               int32_t italic) {
    // The upper limit also keeps the cast to int below in range.
    if (points == 0 || points > kLargestPoints)
        return std::nullopt;
    QFont font;
    if (QFontDatabase::hasFamily(family)) {
        font.setFamily(family);
    } else {
        font.setFamily(QStringLiteral("sans-serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSize(static_cast<int>(points));
    font.setBold(bold == 1);
    font.setItalic(italic == 1);
    return font;
}

void SetLabelResolution(QImage& bitmap, qreal pixelRatio) {
    // The finite test comes first because std::clamp hands a NaN back unchanged. Infinity
    // therefore counts as 1, not 8, while 12 becomes 8 and 0.5 becomes 1.
    const qreal ratio =
        std::isfinite(pixelRatio) ? std::clamp(pixelRatio, 1.0, kLargestPixelRatio) : 1.0;
    const int dotsPerMeter = qRound(platform::kBitmapDotsPerMeter * ratio);
    bitmap.setDotsPerMeterX(dotsPerMeter);
    bitmap.setDotsPerMeterY(dotsPerMeter);
}

} // namespace render
