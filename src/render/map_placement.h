#pragma once

#include "platform/system_time.h"

#include <QRectF>
#include <QSize>

#include <vector>

class CVOSettings;

namespace render {

// One scaled draw of a part of the map into the output.
struct MapPiece {
    QRectF source;
    QRectF target;
};

// Where an equirectangular map goes on the output so that a chosen longitude sits mid-output,
// with the numbers the other steps reuse.
struct MapPlacement {
    float leftLongitude = 0;    // longitude of the output's left edge
    float degreesPerColumn = 0; // ideal degrees per output column
    float verticalScale = 0;    // output rows per map row
    int centreColumn = 0;       // map column drawn mid-output
    int leftColumn = 0;         // map column at the left edge (may stay negative, see below)
    int span = 0;               // map columns shown across the output
    int sourceRows = 0;         // map rows drawn
    std::vector<MapPiece> pieces;
};

// The longitude to put mid-output: with "Rotate" the one whose local mean solar time at `utc`
// is "CenterTime" minutes after midnight (not reduced, so between -360 and 360), otherwise the
// fixed longitude kept in "CenterLatitude".
float CentreLongitude(const CVOSettings& settings, const platform::SystemTime& utc);

// Places a map of size `map` on an output of size `output` (both at least 1 x 1) around
// `centreLongitude`. With `fit` the whole 360 degrees are stretched across the output width;
// without, the map keeps the vertical scale and shows as many degrees as fit. When that is
// more than the whole map (a very wide output), the map repeats, so every column still shows
// the longitude the left edge and the degrees per column give it.
MapPlacement PlaceMap(QSize map, QSize output, float centreLongitude, bool fit);

} // namespace render
