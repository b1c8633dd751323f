#pragma once

#include "ui/dialog_units.h"

class QWidget;

// Widens the labels, check boxes and radio buttons among `dialog`'s direct children whose text
// is cut by their rectangle, as far as the text needs but no further than the next control
// on the same line to their right, the group box around them (less 7 dialog units) or the
// dialog's own right edge (less 7 dialog units). Templates drawn for one desktop font leave
// little room, and another font's letters or check mark can need a few pixels more.
void WidenCutTexts(QWidget* dialog, DialogBaseUnits base);
