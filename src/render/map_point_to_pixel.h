#pragma once

#include <QPoint>

namespace render {

// The pixel of the output (W × H, placed with the given left-edge longitude and degrees per
// column) where a point of the Earth lies: the column that shows its longitude within half a
// turn of the centre column, and the row of its latitude. It falls outside the bitmap when the
// output shows less than the whole world and not that point; when the map repeats across a
// wide output, the point's copy nearest the centre is given.
// The output columns that one whole turn of 360 degrees takes, for an output `width` columns
// wide: fewer than `width` when the map repeats, more when only part of the world is shown.
int ColumnsPerTurn(float degreesPerColumn, int width);

QPoint MapPointToPixel(float longitude, float latitude, float leftLongitude, float degreesPerColumn,
                       int width, int height);

} // namespace render
