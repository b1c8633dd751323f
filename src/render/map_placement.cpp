#include "render/map_placement.h"

#include "render/single.h"
#include "settings/vo_settings.h"

namespace render {
namespace {

int Truncated(double value) {
    return static_cast<int>(value);
}

QRectF Columns(double left, double width, double height) {
    return {left, 0, width, height};
}

// The map repeated from column `left` (taken round the map) over `span` columns, each column
// `scale` output columns wide; the last piece ends at the output's right edge.
std::vector<MapPiece> RepeatedPieces(int mapWidth, int left, int span, double scale, int sourceRows,
                                     QSize output) {
    std::vector<MapPiece> pieces;
    int column = ((left % mapWidth) + mapWidth) % mapWidth;
    for (int done = 0; done < span;) {
        const int width = std::min(mapWidth - column, span - done);
        const int from = Truncated(done * scale);
        const int to = done + width < span ? Truncated((done + width) * scale) : output.width();
        pieces.push_back(
            {Columns(column, width, sourceRows), Columns(from, to - from, output.height())});
        done += width;
        column = 0;
    }
    return pieces;
}

} // namespace

float CentreLongitude(const CVOSettings& settings, const platform::SystemTime& utc) {
    if (settings.GetRotate() != 1)
        return settings.GetCenterLatitude(); // holds a longitude, despite its name
    // Minutes from noon UTC, seconds ignored.
    const int minutes = 60 * (int(utc.wHour) - 12) + int(utc.wMinute);
    return Single(double(Single(settings.GetCenterTime() * 0.25 - 180.0)) - minutes * 0.25);
}

MapPlacement PlaceMap(QSize map, QSize output, float centreLongitude, bool fit) {
    const int w = map.width(), wo = output.width(), ho = output.height();
    MapPlacement p;
    p.centreColumn = Truncated(double(w) / 360.0 * (double(centreLongitude) + 180.0));
    p.verticalScale = Single(double(ho) / map.height());
    // This can come out one short of the map's height; the bottom row is then not drawn.
    p.sourceRows = Truncated(double(ho) / p.verticalScale);
    p.span = fit ? w : Truncated(double(wo) / p.verticalScale);

    int left = p.centreColumn - p.span / 2;
    if (left < 0)
        left += w;
    else if (left >= w)
        left -= w;
    p.leftColumn = left;
    const int right = left + p.span;

    p.leftLongitude = Single(360.0 / w * left - 180.0);
    const double degrees = fit ? 360.0 : double(Single(double(p.span) / w * 360.0));
    p.degreesPerColumn = Single(degrees / wo);

    const double rows = p.sourceRows;
    if (p.span > w) {
        p.pieces = RepeatedPieces(w, left, p.span, p.verticalScale, p.sourceRows, output);
    } else if (right < w) {
        // One piece; the truncation can leave the last output column as it was.
        const int d1 = Truncated(p.span * double(p.verticalScale));
        p.pieces.push_back({Columns(left, p.span, rows), Columns(0, d1, ho)});
    } else {
        // The span crosses the map's right edge: its end, then its start. In fit mode a left
        // column of 0 makes the second piece empty.
        const int w1 = w - left, w2 = right - w;
        const int d1 =
            fit ? Truncated(double(wo) / w * w1) : Truncated(w1 * double(p.verticalScale));
        p.pieces.push_back({Columns(left, w1, rows), Columns(0, d1, ho)});
        if (w2 > 0)
            p.pieces.push_back({Columns(0, w2, rows), Columns(d1, wo - d1, ho)});
    }
    return p;
}

} // namespace render
