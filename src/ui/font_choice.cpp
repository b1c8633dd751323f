#include "ui/font_choice.h"

#include "ui/dialog_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The longest face name a font request holds, without its terminator.
constexpr qsizetype kMaxFaceUnits = 31;
// Larger sizes are taken as this many pixels.
constexpr uint32_t kMaxPixels = 0xFFFF;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

QString CutFace(const QString& face) {
    if (face.size() <= kMaxFaceUnits)
        return face;
    qsizetype length = kMaxFaceUnits;
    // Never leave half of a character behind.
    if (face.at(length - 1).isHighSurrogate())
        --length;
    return face.left(length);
}

// The dialog drawn by Qt itself offers strike-out, underline and a writing system, none of
// which a layer keeps; they are hidden. A desktop's own font dialog shows what it shows.
void HideUnkeptChoices(QFontDialog& dialog) {
    // The sample beside the effects keeps the height the effects gave it.
    int sampleHeight = 0;
    for (auto* box : dialog.findChildren<QGroupBox*>()) {
        if (!box->findChildren<QCheckBox*>().isEmpty()) {
            sampleHeight = std::max(sampleHeight, box->sizeHint().height());
            box->hide();
        }
    }
    for (auto* box : dialog.findChildren<QGroupBox*>()) {
        if (box->isVisibleTo(&dialog))
            box->setMinimumHeight(std::max(box->minimumHeight(), sampleHeight));
    }
    for (auto* combo : dialog.findChildren<QComboBox*>())
        combo->hide();
    for (auto* label : dialog.findChildren<QLabel*>()) {
        if (qobject_cast<QComboBox*>(label->buddy()))
            label->hide();
    }
}

} // namespace

int LogFontHeight(uint32_t points, int dotsPerInch) {
    // points * dotsPerInch / 72, halves rounded up.
    const long long pixels = (static_cast<long long>(points) * dotsPerInch + 36) / 72;
    return -static_cast<int>(std::min<long long>(pixels, kMaxPixels));
}

QFont FontDialogStart(const LayerFont& font, int dotsPerInch) {
    QFont start(CutFace(font.face));
    const int height = LogFontHeight(font.points, dotsPerInch);
    // A height of 0 asks for the default size.
    if (height != 0)
        start.setPixelSize(-height);
    start.setWeight(font.bold == 1 ? QFont::Weight(kBoldWeight) : QFont::Weight(kNormalWeight));
    start.setItalic(font.italic != 0);
    return start;
}

LayerFont LayerFontFromChoice(const QFont& chosen, int dotsPerInch) {
    int tenths = 0;
    if (chosen.pointSizeF() > 0)
        tenths = qRound(chosen.pointSizeF() * 10);
    else if (chosen.pixelSize() > 0 && dotsPerInch > 0)
        tenths = MulDiv(chosen.pixelSize() * 10, 72, dotsPerInch);
    LayerFont font;
    font.face = chosen.family();
    font.points = static_cast<uint32_t>(std::max(tenths, 0) / 10);
    font.bold = chosen.weight() == kBoldWeight ? 1 : 0;
    font.italic = chosen.style() != QFont::StyleNormal ? 1 : 0;
    return font;
}

int ScreenDotsPerInchY(const QWidget* widget) {
    if (widget)
        return widget->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

bool ChooseLayerFont(QWidget* parent, LayerFont& font) {
    const int dotsPerInch = ScreenDotsPerInchY(parent);
    QFontDialog dialog(FontDialogStart(font, dotsPerInch), parent);
    HideUnkeptChoices(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = LayerFontFromChoice(dialog.selectedFont(), dotsPerInch);
    return true;
}
