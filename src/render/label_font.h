#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <optional>

namespace render {

// The font of a label: a family by name at a size in points, bold and italic each only when
// its switch is 1. A family that is not installed falls back to the generic sans-serif
// family. Nothing for a size no text can have (0, or past 1000 points).
std::optional<QFont> LabelFont(const QString& family, uint32_t points, int32_t bold,
                               int32_t italic);

// Sets the resolution labels are laid out at on `bitmap`: 96 dots per inch times the device
// pixel ratio of the screen the picture is for, so that a label's points come out as large as
// the desktop's own text on that screen. A ratio that is not a finite number of at least 1
// counts as 1.
void SetLabelResolution(QImage& bitmap, qreal pixelRatio);

} // namespace render
