#pragma once

#include <QPoint>

namespace render {

// The pixel of the output (W × H, placed with the given left-edge longitude and degrees per
// column) where a point of the Earth lies; it may fall outside the bitmap.
QPoint MapPointToPixel(float longitude, float latitude, float leftLongitude, float degreesPerColumn,
                       int width, int height);

} // namespace render
