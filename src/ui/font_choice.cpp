#include "ui/font_choice.h"

#include "ui/dialog_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

// The sample holds letters and the digits of the labels' times, so that it shows the font.
void ShowSample(QFontDialog& dialog) {
    auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
    if (sample && sample->text().trimmed().isEmpty())
        sample->setText(QStringLiteral("AaBbYyZz 12:00"));
}

// The style of installed `family` that shows `font`'s slant and weight best: the slant first
// (an upright font never opens on an oblique face), then the weight nearest to the font's.
QString StyleShowing(const QString& family, const QFont& font) {
    QString best;
    int bestScore = -1;
    for (const QString& style : QFontDatabase::styles(family)) {
        // QFontDatabase::italic() misses oblique faces; the face's own font tells both.
        const bool slanted = QFontDatabase::font(family, style, 10).style() != QFont::StyleNormal ||
                             style.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive) ||
                             style.contains(QStringLiteral("Italic"), Qt::CaseInsensitive);
        const int weightGap = std::abs(QFontDatabase::weight(family, style) - font.weight());
        // Width variants ("Condensed") come last among equals.
        const bool plainWidth = !style.contains(QStringLiteral("Condensed"), Qt::CaseInsensitive);
        const int score = (slanted == font.italic() ? 100000 : 0) + (plainWidth ? 10000 : 0) -
                          std::min(weightGap, 9999);
        if (score > bestScore) {
            bestScore = score;
            best = style;
        }
    }
    return best;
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
    // The dialog opens on the face of the stored weight and slant, also of a stand-in family.
    start.setStyleName(StyleShowing(start.family(), start));
    dialog.setCurrentFont(start);
    ShowSample(dialog);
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
