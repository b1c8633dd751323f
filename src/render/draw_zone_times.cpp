#include "render/draw_zone_times.h"

#include "render/label_font.h"
#include "render/map_point_to_pixel.h"
#include "render/single.h"
#include "settings/vo_settings.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTimeZone>

namespace render {
namespace {

// Half the width of an hour zone, in degrees.
constexpr double kHalfZone = 7.5;

// The base of the zone times: the present UTC time, an hour later while daylight saving time
// is in effect here.
std::time_t ZoneTimesBase(std::time_t now) {
    tm local{};
    localtime_r(&now, &local);
    return local.tm_isdst > 0 ? now + 3600 : now;
}

// Where a zone's time is written: centred in the rectangle from the zone's upper-left to its
// lower-right corner. A zone whose right corner came out half a turn round, on the left of
// the centre, lies whole next to its left corner when the map repeats there; otherwise it is
// cut in two by the edge of the map and writes its time in its larger part, against the edge.
struct ZoneLayout {
    QRect rect;
    int alignment;
};

ZoneLayout LayoutOfZone(QPoint upperLeft, QPoint lowerRight, int mapWidth, int columnsPerTurn) {
    const int top = upperLeft.y() + 5, height = lowerRight.y() - upperLeft.y() + 5;
    if (lowerRight.x() < upperLeft.x() && lowerRight.x() + columnsPerTurn <= mapWidth)
        lowerRight.rx() += columnsPerTurn;
    if (lowerRight.x() >= upperLeft.x())
        return {QRect(upperLeft.x(), top, lowerRight.x() - upperLeft.x(), height),
                Qt::AlignHCenter};
    if (mapWidth - upperLeft.x() >= lowerRight.x())
        return {QRect(upperLeft.x(), top, mapWidth - upperLeft.x(), height), Qt::AlignRight};
    return {QRect(0, top, lowerRight.x(), height), Qt::AlignLeft};
}

} // namespace

QString ZoneTimeFormat() {
    QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    return format.remove(seconds);
}

ZoneBand ZoneTimesBand(bool panelAlongTop) {
    return panelAlongTop ? ZoneBand{-85.0f, -90.0f} : ZoneBand{90.0f, 85.0f};
}

QString ZoneTimeText(std::time_t base, int hours) {
    const QDateTime at =
        QDateTime::fromSecsSinceEpoch(base + std::time_t(hours) * 3600, QTimeZone::utc());
    return QLocale::system().toString(at.time(), ZoneTimeFormat());
}

void DrawZoneTimes(QImage& bmOut, float leftLongitude, float degreesPerColumn,
                   const CVOSettings& settings, std::time_t now, bool panelAlongTop,
                   qreal pixelRatio) {
    if (bmOut.isNull())
        return;
    const auto font = LabelFont(settings.GetFontZones(), settings.GetFontSizeZones(),
                                settings.GetFontBoldZones(), settings.GetFontItalicZones());
    if (!font)
        return;
    const Colorref colour = settings.GetColorZones();
    const std::time_t base = ZoneTimesBase(now);
    const ZoneBand band = ZoneTimesBand(panelAlongTop);
    const int columnsPerTurn = ColumnsPerTurn(degreesPerColumn, bmOut.width());

    SetLabelResolution(bmOut, pixelRatio);
    QPainter painter(&bmOut);
    painter.setFont(*font);
    painter.setPen(QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF));
    int zone = 0;
    for (float z = 0.0f; z < 360.0f; z = Single(double(z) + 15.0), ++zone) {
        const QPoint a = MapPointToPixel(Single(z - kHalfZone), band.upper, leftLongitude,
                                         degreesPerColumn, bmOut.width(), bmOut.height());
        const QPoint b = MapPointToPixel(Single(z + kHalfZone), band.lower, leftLongitude,
                                         degreesPerColumn, bmOut.width(), bmOut.height());
        const ZoneLayout layout = LayoutOfZone(a, b, bmOut.width(), columnsPerTurn);
        const int hours = zone <= 11 ? zone : zone - 24;
        painter.drawText(layout.rect, layout.alignment | Qt::AlignTop | Qt::TextWordWrap,
                         ZoneTimeText(base, hours));
    }
}

} // namespace render
