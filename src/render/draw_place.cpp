#include "render/draw_place.h"

#include "render/label_font.h"
#include "render/map_point_to_pixel.h"
#include "settings/vo_settings.h"

#include <utility>

namespace render {
namespace {

QColor PlaceColour(const CVOSettings& settings) {
    const Colorref colour = settings.GetColorLocations();
    return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

} // namespace

PlacePainter::PlacePainter(QImage& bmOut, float leftLongitude, float degreesPerColumn,
                           const CVOSettings& settings, qreal pixelRatio)
    : m_bmOut(bmOut), m_leftLongitude(leftLongitude), m_degreesPerColumn(degreesPerColumn),
      m_pixelRatio(pixelRatio), m_colour(PlaceColour(settings)),
      m_font(LabelFont(settings.GetFontLocations(), settings.GetFontSizeLocations(),
                       settings.GetFontBoldLocations(), settings.GetFontItalicLocations())) {}

bool PlacePainter::Begin() {
    if (std::exchange(m_begun, true))
        return m_painter.isActive();
    if (m_bmOut.isNull())
        return false;
    // The resolution is set before the painter starts: labels are laid out at it.
    SetLabelResolution(m_bmOut, m_pixelRatio);
    if (!m_painter.begin(&m_bmOut))
        return false;
    if (m_font)
        m_painter.setFont(*m_font);
    m_painter.setPen(m_colour);
    return true;
}

void PlacePainter::Draw(float longitude, float latitude, const QString& name) {
    if (name.isEmpty() || !Begin())
        return;
    const QPoint at = MapPointToPixel(longitude, latitude, m_leftLongitude, m_degreesPerColumn,
                                      m_bmOut.width(), m_bmOut.height());
    // The dot: the ellipse in the 3 × 3 square around the point holds the centres of all nine
    // pixels, so it is the whole square. (The painter's own small ellipses come out a row short.)
    m_painter.fillRect(QRect(at.x() - 1, at.y() - 1, 3, 3), m_colour);
    if (!m_font)
        return;
    m_painter.drawText(QRect(at, m_bmOut.size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       name);
}

void DrawPlace(float longitude, float latitude, const QString& name, QImage& bmOut,
               float leftLongitude, float degreesPerColumn, const CVOSettings& settings,
               qreal pixelRatio) {
    if (name.isEmpty() || bmOut.isNull())
        return;
    PlacePainter(bmOut, leftLongitude, degreesPerColumn, settings, pixelRatio)
        .Draw(longitude, latitude, name);
}

} // namespace render
