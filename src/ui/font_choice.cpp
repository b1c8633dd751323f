#include "ui/font_choice.h"

#include "ui/dialog_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Sizes beyond any font dialog's list; keeps the arithmetic in range.
constexpr uint32_t kMaxPoints = 10000;

// Hides what the dialog offers but a label font does not keep: the effects (strikeout,
// underline, colour) and the writing system.
void HideUnstoredChoices(QFontDialog& dialog) {
    for (auto* group : dialog.findChildren<QGroupBox*>())
        if (!group->findChildren<QCheckBox*>().isEmpty())
            group->hide();
    for (auto* combo : dialog.findChildren<QComboBox*>()) {
        combo->hide();
        for (auto* label : dialog.findChildren<QLabel*>())
            if (label->buddy() == combo)
                label->hide();
    }
}

} // namespace

QString PlainFamily(const QString& family) {
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    return QString(family).remove(foundry);
}

int LogFontHeight(int points, int dotsPerInch) {
    return -MulDiv(points, dotsPerInch, 72);
}

QFont FontForDialog(const LayerFont& font, int dotsPerInch) {
    QFont result; // the desktop's font, at its size unless one is stored
    result.setFamily(font.face.left(kMaxFaceChars));
    const int pixels = -LogFontHeight(int(std::min(font.points, kMaxPoints)), dotsPerInch);
    if (pixels > 0 && dotsPerInch > 0)
        result.setPointSize(std::max(1, MulDiv(pixels, 72, dotsPerInch)));
    result.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    result.setItalic(font.italic);
    return result;
}

LayerFont LayerFontOf(const QFont& chosen, int dotsPerInch) {
    qreal points = chosen.pointSizeF();
    if (points <= 0 && chosen.pixelSize() > 0 && dotsPerInch > 0)
        points = chosen.pixelSize() * 72.0 / dotsPerInch;
    const long tenths = std::lround(std::clamp<qreal>(points, 0, kMaxPoints) * 10);
    LayerFont result;
    result.face = PlainFamily(chosen.family());
    result.points = uint32_t(tenths / 10);
    result.bold = chosen.weight() == QFont::Bold;
    result.italic = chosen.style() != QFont::StyleNormal;
    return result;
}

bool PickFont(QWidget* parent, LayerFont& font) {
    const int dotsPerInch = parent ? parent->logicalDpiY() : 96;
    QFontDialog dialog(parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    QFont start = FontForDialog(font, dotsPerInch);
    // A face that is not installed opens on the family that stands in for it, which the
    // dialog's lists hold, with that family's styles.
    if (!QFontDatabase::hasFamily(start.family()))
        start.setFamily(QFontInfo(start).family());
    dialog.setCurrentFont(start);
    HideUnstoredChoices(dialog);
    // Unless another family is chosen, the stored face stays, installed or not.
    const QString openedOn = PlainFamily(dialog.currentFont().family());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    LayerFont chosen = LayerFontOf(dialog.selectedFont(), dotsPerInch);
    if (chosen.face == openedOn)
        chosen.face = font.face;
    font = chosen;
    return true;
}
