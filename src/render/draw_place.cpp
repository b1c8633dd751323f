#include "render/draw_place.h"

#include "render/label_font.h"
#include "render/map_point_to_pixel.h"
#include "settings/vo_settings.h"

#include <QPainter>

namespace render {

void DrawPlace(float longitude, float latitude, const QString& name, QImage& bmOut,
               float leftLongitude, float degreesPerColumn, const CVOSettings& settings,
               qreal pixelRatio) {
    if (name.isEmpty() || bmOut.isNull())
        return;
    const QPoint at = MapPointToPixel(longitude, latitude, leftLongitude, degreesPerColumn,
                                      bmOut.width(), bmOut.height());
    const Colorref colour = settings.GetColorLocations();
    const QColor brush(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);

    SetLabelResolution(bmOut, pixelRatio);
    QPainter painter(&bmOut);
    // The dot: the ellipse in the 3 × 3 square around the point holds the centres of all nine
    // pixels, so it is the whole square. (The painter's own small ellipses come out a row short.)
    painter.fillRect(QRect(at.x() - 1, at.y() - 1, 3, 3), brush);

    const auto font = LabelFont(settings.GetFontLocations(), settings.GetFontSizeLocations(),
                                settings.GetFontBoldLocations(), settings.GetFontItalicLocations());
    if (!font)
        return;
    painter.setFont(*font);
    painter.setPen(brush);
    painter.drawText(QRect(at, QSize(bmOut.width(), bmOut.height())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, name);
}

} // namespace render
