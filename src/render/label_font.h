#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace render {

// The font of a label: a family by name at a size in points, bold and italic each only when
// its switch is 1. A family that is not installed falls back to the generic sans-serif
// family. Nothing for a size no text can have (0, or past 1000 points).
std::optional<QFont> LabelFont(const QString& family, uint32_t points, int32_t bold,
                               int32_t italic);

// Labels are laid out at 96 dots per inch on the output bitmap.
inline constexpr int kLabelDotsPerMeter = 3780;

} // namespace render
