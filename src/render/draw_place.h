#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <optional>

class CVOSettings;

namespace render {

// Draws places on one bitmap: a dot of 3 × 3 pixels at each place and its name just below and
// to the right, in the place font and colour of the settings, sized for a screen of device
// pixel ratio `pixelRatio`. The font, colour and painter are set up once for all the places
// drawn, at the first place; from then on the bitmap is painted on for as long as the object
// lives.
class PlacePainter {
public:
    PlacePainter(QImage& bmOut, float leftLongitude, float degreesPerColumn,
                 const CVOSettings& settings, qreal pixelRatio = 1.0);

    // One place. An empty name draws nothing.
    void Draw(float longitude, float latitude, const QString& name);

private:
    // Starts the painter at the label resolution; whether it paints.
    bool Begin();

    QImage& m_bmOut;
    float m_leftLongitude;
    float m_degreesPerColumn;
    qreal m_pixelRatio;
    bool m_begun = false;
    QColor m_colour;
    std::optional<QFont> m_font;
    QPainter m_painter;
};

// One place drawn by a PlacePainter of its own.
void DrawPlace(float longitude, float latitude, const QString& name, QImage& bmOut,
               float leftLongitude, float degreesPerColumn, const CVOSettings& settings,
               qreal pixelRatio = 1.0);

} // namespace render
