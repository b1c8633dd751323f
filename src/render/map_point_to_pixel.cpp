#include "render/map_point_to_pixel.h"

#include "render/single.h"

namespace render {
namespace {

// Brings an angle from (-540, 540) into [-180, 180] with at most one turn each way.
float WrapOnce(float degrees) {
    if (degrees < -180.0f)
        degrees = Single(double(degrees) + 360.0);
    if (degrees > 180.0f)
        degrees = Single(double(degrees) - 360.0);
    return degrees;
}

// Toward zero, as a C cast does. A place with a huge or infinite coordinate (a "1e999" in the
// places file) lands far outside any bitmap instead of overflowing; so does NaN.
int Truncated(double value) {
    constexpr double kFarAway = 1 << 30;
    if (!(value > -kFarAway))
        return -int(kFarAway);
    if (value > kFarAway)
        return int(kFarAway);
    return static_cast<int>(value);
}

} // namespace

int ColumnsPerTurn(float degreesPerColumn, int width) {
    return Truncated(double(width) * (360.0 / double(Single(double(degreesPerColumn) * width))));
}

QPoint MapPointToPixel(float longitude, float latitude, float leftLongitude, float degreesPerColumn,
                       int width, int height) {
    const float centre =
        WrapOnce(Single(double(leftLongitude) + double(width / 2) * double(degreesPerColumn)));
    const int columnsPerTurn = ColumnsPerTurn(degreesPerColumn, width);
    const int y = Truncated(double(height) / 180.0 * double(Single(90.0 - double(latitude))));
    const float relative = WrapOnce(Single(double(longitude) - double(centre)));
    int x = Truncated(double(columnsPerTurn) / 360.0 * double(Single(double(relative) + 180.0)));
    // The turn around the centre longitude is centred on the output: cut at both sides when
    // the output shows part of the world, with the repeated map on both sides when it shows
    // more than the whole.
    x -= (columnsPerTurn - width) / 2;
    return {x, y};
}

} // namespace render
