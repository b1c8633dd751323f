/*
 * Turns a left edge and a column step into one wrapped longitude per column, or none for a width
 * of zero or less.
 */
#include "render/column_longitudes.h"

#include "render/single.h"

namespace render {

std::vector<float> ColumnLongitudes(float leftLongitude, float degreesPerColumn, int width) {
    std::vector<float> longitudes(width > 0 ? width : 0);
    // One step back, because the loop adds before it stores.
    float lambda = Single(double(leftLongitude) - degreesPerColumn);
    for (float& out : longitudes) {
        lambda = Single(double(lambda) + degreesPerColumn);
        if (lambda > 180)
            lambda = Single(double(lambda) - 360.0);
        out = lambda;
    }
    return longitudes;
}

} // namespace render
