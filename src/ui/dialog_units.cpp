/*
 * Measures a font in pixels and converts dialog units with the result. A caller takes the font
 * from DialogFont, gets its base units from BaseUnitsOf and passes them to the rectangle and size
 * conversions, which round through MulDiv.
 */
#include "ui/dialog_units.h"

#include "ui/dialog_template.h"

#include <QApplication>
#include <QFontMetrics>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool IsDesktopFontName(const char* face) {
    return std::strcmp(face, "MS Sans Serif") == 0 || std::strcmp(face, "MS Shell Dlg") == 0 ||
           std::strcmp(face, "MS Shell Dlg 2") == 0;
}

} // namespace

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return 0;
    // The product of two ints can exceed 32 bits, so it is formed in 64.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    // The sign is set aside so that halves round away from zero: for -3 * 1 / 2 the magnitude is
    // (3 + 1) / 2 = 2 and the result -2.
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QString::fromLatin1(kLetters));
    // Dividing by 26 and then halving with 1 added rounds the average over 52 letters: a width of
    // 338 gives 13, then 14 / 2 = 7, for an average of 6.5.
    return {(width / 26 + 1) / 2, metrics.height()};
}

QFont DialogFont(const DialogTemplate& dialogTemplate) {
    if (!dialogTemplate.fontFace || IsDesktopFontName(dialogTemplate.fontFace))
        return QApplication::font();
    QFont font(QString::fromUtf8(dialogTemplate.fontFace), dialogTemplate.pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QRect DialogRectToPixels(const QRect& dialogUnits, DialogBaseUnits base) {
    return QRect(MulDiv(dialogUnits.x(), base.x, 4), MulDiv(dialogUnits.y(), base.y, 8),
                 MulDiv(dialogUnits.width(), base.x, 4), MulDiv(dialogUnits.height(), base.y, 8));
}

QSize DialogSizeToPixels(const QSize& dialogUnits, DialogBaseUnits base) {
    return DialogRectToPixels(QRect(QPoint(0, 0), dialogUnits), base).size();
}

int HorizontalUnit(DialogBaseUnits base) {
    return (base.x + 2) / 4;
}

int VerticalUnit(DialogBaseUnits base) {
    return (base.y + 4) / 8;
}
