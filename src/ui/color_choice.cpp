#include "ui/color_choice.h"

#include <QColorDialog>

QColor ColorFromColorref(Colorref color) {
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

Colorref ColorrefFromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return Colorref(rgb.red()) | Colorref(rgb.green()) << 8 | Colorref(rgb.blue()) << 16;
}

bool ChooseColor(QWidget* parent, Colorref& color) {
    // Qt would bring back the custom colours of an earlier run; this program's start white.
    static const bool customColorsCleared = [] {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, Qt::white);
        return true;
    }();
    Q_UNUSED(customColorsCleared);

    QColorDialog dialog(ColorFromColorref(color), parent);
    dialog.setOption(QColorDialog::ShowAlphaChannel, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = ColorrefFromColor(dialog.selectedColor());
    return true;
}
