/*
 * Blends a green glow into the map's pixels wherever the forecast grid gives a probability above
 * zero. What depends on the column alone (grid neighbours, cosine of the Sun's hour angle) is
 * worked out once up front, and what depends on the row alone once per row, so the inner loop is
 * left with interpolation, opacity and blending. Pixels are changed in place, so a second call on
 * the same image would deepen the glow.
 */
#include "render/draw_aurora.h"

#include "platform/graphics.h"
#include "render/column_longitudes.h"
#include "render/solar.h"
#include "render/sun_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace render {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
// The glow's colour, and its opacity at full probability.
constexpr std::array<double, 3> kGlow{70, 255, 140}; // red, green, blue
constexpr double kFullFromPercent = 50.0;
constexpr double kMostOpacity = 0.5;
// By day the glow keeps this share; the ramp runs over the Sun's altitude -6 to +6 degrees.
constexpr double kDayShare = 0.25;
constexpr double kRampSine = 0.10452846326765347; // sin 6 degrees

// A column's place on the grid: the two grid longitudes either side and the weight of the
// second.
struct GridColumn {
    int first = 0, second = 0;
    double weight = 0;
};

// The double fmod brings negative longitudes into 0 to 360: -347.75 becomes 12.25, giving columns
// 12 and 13 with weight 0.25. The modulo pairs the last grid longitude with the first.
GridColumn GridColumnOf(double longitude) {
    const double east = std::fmod(std::fmod(longitude, 360.0) + 360.0, 360.0);
    GridColumn c;
    c.first = std::min(int(east), net::AuroraForecast::kLongitudes - 1);
    c.second = (c.first + 1) % net::AuroraForecast::kLongitudes;
    c.weight = east - c.first;
    return c;
}

// Takes the sine of the Sun's altitude, so no arcsine is needed per pixel. On the horizon the ramp
// stands at 0.5 and the share is 0.25 + 0.75 * 0.5 = 0.625.
double NightShare(double sunSine) {
    const double night = std::clamp((kRampSine - sunSine) / (2 * kRampSine), 0.0, 1.0);
    return kDayShare + (1 - kDayShare) * night;
}

// An opacity within 0 to 1 keeps each channel between its old value and the glow's, so no clamp is
// needed before the shift.
uint32_t Glow(uint32_t pixel, double opacity) {
    auto channel = [&](int shift, double glow) {
        const double c = (pixel >> shift) & 0xFF;
        return uint32_t(std::lround(c + (glow - c) * opacity)) << shift;
    };
    return (pixel & 0xFF000000u) | channel(16, kGlow[0]) | channel(8, kGlow[1]) |
           channel(0, kGlow[2]);
}

} // namespace

void DrawAurora(QImage& bmOut, const net::AuroraForecast& forecast, const platform::SystemTime& utc,
                float leftLongitude, float degreesPerColumn) {
    if (bmOut.isNull() || bmOut.format() != platform::kArgb32 ||
        forecast.probability.size() !=
            size_t(net::AuroraForecast::kLongitudes * net::AuroraForecast::kLatitudes))
        return;
    const int width = bmOut.width(), height = bmOut.height();
    // Grid rows without any probability are passed over: most of the Earth has none.
    std::vector<bool> rowHasAny(net::AuroraForecast::kLatitudes, false);
    for (int lat = -90; lat <= 90; ++lat)
        for (int lon = 0; lon < net::AuroraForecast::kLongitudes && !rowHasAny[lat + 90]; ++lon)
            rowHasAny[size_t(lat + 90)] = forecast.At(lon, lat) != 0;

    const std::vector<float> longitudes = ColumnLongitudes(leftLongitude, degreesPerColumn, width);
    std::vector<GridColumn> columns(static_cast<size_t>(width));
    std::vector<double> sunCosH(static_cast<size_t>(width));
    const SunGeometry sun = SunGeometryAt(utc);
    for (int x = 0; x < width; ++x) {
        columns[size_t(x)] = GridColumnOf(longitudes[size_t(x)]);
        sunCosH[size_t(x)] =
            std::cos((double(longitudes[size_t(x)]) + sun.sidereal - sun.rightAscension) * kRad);
    }
    for (int y = 0; y < height; ++y) {
        // Rows are sampled at their centre: with 180 rows, row 0 lies at 89.5 degrees, halfway
        // between grid latitudes 89 and 90.
        const double latitude = 90.0 - (y + 0.5) * 180.0 / height;
        const double g = std::clamp(latitude + 90.0, 0.0, 180.0);
        // The cap at 179 keeps the northern neighbour on the grid's last row, even at the pole.
        const int south = std::min(int(g), 179), north = south + 1;
        if (!rowHasAny[size_t(south)] && !rowHasAny[size_t(north)])
            continue;
        const double up = g - south;
        // With the column's cosine these give the altitude's sine: cos(lat) * cos(decl) * cos(H) +
        // sin(lat) * sin(decl).
        const double cosTerm = std::cos(latitude * kRad) * sun.cosDecl;
        const double sinTerm = std::sin(latitude * kRad) * sun.sinDecl;
        auto* row = reinterpret_cast<uint32_t*>(bmOut.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const GridColumn& c = columns[size_t(x)];
            const int southLat = south - 90, northLat = north - 90;
            const double below = forecast.At(c.first, southLat) * (1 - c.weight) +
                                 forecast.At(c.second, southLat) * c.weight;
            const double above = forecast.At(c.first, northLat) * (1 - c.weight) +
                                 forecast.At(c.second, northLat) * c.weight;
            const double percent = below * (1 - up) + above * up;
            if (percent <= 0)
                continue;
            // For example, 25 percent gives 0.5 * 0.5 = 0.25 at full night and 0.0625 by day.
            const double opacity = kMostOpacity * std::min(1.0, percent / kFullFromPercent) *
                                   NightShare(cosTerm * sunCosH[size_t(x)] + sinTerm);
            row[x] = Glow(row[x], opacity);
        }
    }
}

} // namespace render
