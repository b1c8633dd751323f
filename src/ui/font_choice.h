#pragma once

#include "settings/vo_settings.h"

#include <QFont>
#include <QString>

#include <cstdint>

class QWidget;

// A text layer's font as the settings keep it: a face name, a size in whole points, and the
// bold and italic flags (1 on, 0 off).
struct LayerFont {
    QString face;
    uint32_t points = 0;
    Bool32 bold = 0;
    Bool32 italic = 0;
};

// The character height of `points` at `dotsPerInch`, negative as a character height (not a
// cell height) is written: -points * dotsPerInch / 72 to the nearest pixel, so -11 for 8 points
// at 96 dpi and -13 at 120 dpi.
int LogFontHeight(uint32_t points, int dotsPerInch);

// The font the font dialog opens with: the face cut to 31 UTF-16 units, the pixel size of
// LogFontHeight, weight 700 exactly when bold is 1 (400 otherwise), italic when italic is not 0.
QFont FontDialogStart(const LayerFont& font, int dotsPerInch);

// What a font chosen in the dialog stores: its face; its size in tenths of a point divided by
// 10 with the fraction dropped (8.5 points store 8); bold exactly at weight 700 (semibold 600
// and black 900 store 0); italic for an italic or oblique style.
LayerFont LayerFontFromChoice(const QFont& chosen, int dotsPerInch);

// The vertical resolution of the screen `widget` is on (the primary screen without a widget).
int ScreenDotsPerInchY(const QWidget* widget);

// Runs the font dialog, modal over `parent`, starting from `font`: screen fonts, without
// effects (colour, underline, strike-out) or writing-system choice. On OK replaces `font` and
// returns true; on Cancel leaves it alone and returns false.
bool ChooseLayerFont(QWidget* parent, LayerFont& font);
