#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

struct DialogTemplate;

// Dialog units, the way Windows measures dialogs: a horizontal unit is a quarter of the
// average width of the 52 letters A-Z a-z in the dialog's font, a vertical unit an eighth of
// the font's height. Dialogs measured this way keep their proportions at every font size and
// scale factor.
struct DialogBaseUnits {
    int x = 0; // the average letter width, in pixels
    int y = 0; // the font height, in pixels
};

// The base units of a font: the width of the 52 letters divided by 52 (rounded, halves up)
// and the font's height (ascent plus descent).
DialogBaseUnits BaseUnitsOf(const QFont& font);

// The font a template names: the desktop's user-interface font for "MS Sans Serif" and
// "MS Shell Dlg", otherwise the named family at the named size.
QFont DialogFont(const DialogTemplate& dialogTemplate);

// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
int MulDiv(int a, int b, int c);

// Dialog units to pixels: x and widths by base.x / 4, y and heights by base.y / 8, each
// rounded on its own.
QRect DialogRectToPixels(const QRect& dialogUnits, DialogBaseUnits base);
QSize DialogSizeToPixels(const QSize& dialogUnits, DialogBaseUnits base);

// One dialog unit in whole pixels (halves up): base.x / 4 across and base.y / 8 down.
int HorizontalUnit(DialogBaseUnits base);
int VerticalUnit(DialogBaseUnits base);
