#include "render/label_font.h"

#include <QFontDatabase>

namespace render {
namespace {

constexpr uint32_t kLargestPoints = 1000;

} // namespace

std::optional<QFont> LabelFont(const QString& family, uint32_t points, int32_t bold,
                               int32_t italic) {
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

} // namespace render
