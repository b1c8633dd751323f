#pragma once

#include <QImage>
#include <QString>

class CVOSettings;

namespace render {

// A dot of 3 × 3 pixels at the place and its name just below and to the right, in the place
// font and colour of the settings, sized for a screen of device pixel ratio `pixelRatio`. An
// empty name draws nothing.
void DrawPlace(float longitude, float latitude, const QString& name, QImage& bmOut,
               float leftLongitude, float degreesPerColumn, const CVOSettings& settings,
               qreal pixelRatio = 1.0);

} // namespace render
