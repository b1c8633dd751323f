#pragma once

#include <vector>

namespace render {

// The longitude of each output column: one single-precision accumulator starts at the left edge
// and adds the degrees per column, and whenever it passes 180 it is turned back by 360 once
// and goes on from there (180 itself stays).
std::vector<float> ColumnLongitudes(float leftLongitude, float degreesPerColumn, int width);

} // namespace render
