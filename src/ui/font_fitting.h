#pragma once

#include "ui/dialog_units.h"

#include <QFont>

#include <functional>

// The largest font, `font` itself or smaller in steps of half a point (one pixel for a font
// sized in pixels), whose dialog units `fits` accepts; 6 points (8 pixels) at the smallest,
// whatever `fits` says there. A dialog made with it keeps its proportions and all its
// controls, only smaller.
QFont ShrinkFontToFit(QFont font, const std::function<bool(DialogBaseUnits)>& fits);
