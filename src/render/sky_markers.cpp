#include "render/sky_markers.h"

#include "render/lunar.h"
#include "render/map_point_to_pixel.h"
#include "render/sun_geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr qreal kBaseRadius = 7.0;
constexpr qreal kLargestPixelRatio = 8.0;
// The points along each half of the Moon's outline.
constexpr int kOutlineSteps = 24;

const QColor kRim(0, 0, 0, 170);
const QColor kSunFill(255, 214, 64);
const QColor kMoonDark(52, 56, 72);
const QColor kMoonLit(240, 238, 224);

struct GroundPoint {
    double longitude = 0, latitude = 0;
};

GroundPoint SubSolarPoint(const platform::SystemTime& utc) {
    const SunGeometry sun = SunGeometryAt(utc);
    return {std::remainder(double(sun.rightAscension) - sun.sidereal, 360.0),
            double(sun.declination)};
}

QPointF PixelOf(const GroundPoint& point, const QImage& bmOut, float leftLongitude,
                float degreesPerColumn) {
    const QPoint at = MapPointToPixel(float(point.longitude), float(point.latitude), leftLongitude,
                                      degreesPerColumn, bmOut.width(), bmOut.height());
    return QPointF(at) + QPointF(0.5, 0.5);
}

bool BeginPainter(QPainter& painter, QImage& bmOut) {
    if (bmOut.isNull() || !painter.begin(&bmOut))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    return true;
}

// The lit part of a Moon of radius `r` at the origin, lit from +x, for an illuminated fraction
// `k`: the bright limb, then back along the terminator, an ellipse whose half-width is
// r * (1 - 2k) (on the lit side while the Moon is a crescent, on the dark side once gibbous).
QPolygonF LitPart(qreal r, double k) {
    QPolygonF shape;
    for (int i = 0; i <= kOutlineSteps; ++i) {
        const double a = -kPi / 2 + kPi * i / kOutlineSteps;
        shape << QPointF(r * std::cos(a), r * std::sin(a));
    }
    const double terminator = r * (1 - 2 * k);
    for (int i = kOutlineSteps; i >= 0; --i) {
        const double a = -kPi / 2 + kPi * i / kOutlineSteps;
        shape << QPointF(terminator * std::cos(a), r * std::sin(a));
    }
    return shape;
}

} // namespace

qreal SkyMarkerRadius(qreal pixelRatio) {
    const qreal ratio =
        std::isfinite(pixelRatio) ? std::clamp(pixelRatio, 1.0, kLargestPixelRatio) : 1.0;
    return kBaseRadius * ratio;
}

void DrawSunPoint(QImage& bmOut, const platform::SystemTime& utc, float leftLongitude,
                  float degreesPerColumn, qreal pixelRatio) {
    QPainter painter;
    if (!BeginPainter(painter, bmOut))
        return;
    const qreal r = SkyMarkerRadius(pixelRatio);
    const qreal rim = r / 7;
    painter.translate(PixelOf(SubSolarPoint(utc), bmOut, leftLongitude, degreesPerColumn));
    // Eight rays, each a thin wedge from the disc's edge outwards, under the disc.
    QPainterPath rays;
    for (int i = 0; i < 8; ++i) {
        const double a = kPi / 4 * i, spread = kPi / 14;
        rays.moveTo(0.8 * r * std::cos(a - spread), 0.8 * r * std::sin(a - spread));
        rays.lineTo(1.6 * r * std::cos(a), 1.6 * r * std::sin(a));
        rays.lineTo(0.8 * r * std::cos(a + spread), 0.8 * r * std::sin(a + spread));
        rays.closeSubpath();
    }
    painter.setPen(QPen(kRim, rim));
    painter.setBrush(kSunFill);
    painter.drawPath(rays);
    painter.drawEllipse(QPointF(0, 0), 0.85 * r, 0.85 * r);
}

void DrawMoon(QImage& bmOut, const platform::SystemTime& utc, float leftLongitude,
              float degreesPerColumn, qreal pixelRatio) {
    QPainter painter;
    if (!BeginPainter(painter, bmOut))
        return;
    const MoonState moon = MoonAt(utc);
    const GroundPoint under{moon.subLongitude, moon.subLatitude};
    const GroundPoint sun = SubSolarPoint(utc);
    const qreal r = SkyMarkerRadius(pixelRatio);
    painter.translate(PixelOf(under, bmOut, leftLongitude, degreesPerColumn));
    // Towards the Sun's point on the map: east to the right (or left, for a map laid out
    // westwards), north up.
    const double east = std::remainder(sun.longitude - under.longitude, 360.0);
    const double towards =
        std::atan2(-(sun.latitude - under.latitude), degreesPerColumn < 0 ? -east : east);
    painter.setPen(QPen(kRim, r / 7));
    painter.setBrush(kMoonDark);
    painter.drawEllipse(QPointF(0, 0), r, r);
    painter.rotate(towards * 180 / kPi);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kMoonLit);
    painter.drawPolygon(LitPart(r - r / 14, std::clamp(moon.illuminatedFraction, 0.0, 1.0)));
}

} // namespace render
