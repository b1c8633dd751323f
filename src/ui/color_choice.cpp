#include "ui/color_choice.h"

#include <QColorDialog>

QColor ColorOfColorref(uint32_t colorref) {
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

uint32_t ColorrefOf(const QColor& color) {
    const QRgb rgb = color.rgb();
    return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16;
}

bool PickColor(QWidget* parent, uint32_t& colorref) {
    // Qt keeps the custom colours for the process, but would start them from its own saved
    // settings; this program's custom colours start white at every start.
    static const bool customColorsStarted = [] {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, Qt::white);
        return true;
    }();
    (void)customColorsStarted;
    const QColor chosen = QColorDialog::getColor(ColorOfColorref(colorref), parent);
    if (!chosen.isValid())
        return false;
    colorref = ColorrefOf(chosen);
    return true;
}
