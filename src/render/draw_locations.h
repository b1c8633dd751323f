#pragma once

#include <QImage>

class CVOSettings;

namespace render {

// Draws every place of the locations file of the settings, in file order, sized for a screen
// of device pixel ratio `pixelRatio`. A file that cannot be read draws nothing (or stops where
// reading failed); of a file past its limits (kMaxLocationsBytes, kMaxLocations) the places
// before the limit are drawn and the log says so.
void DrawLocations(QImage& bmOut, float leftLongitude, float degreesPerColumn,
                   const CVOSettings& settings, qreal pixelRatio = 1.0);

} // namespace render
