#pragma once

#include <QStringView>

namespace net {

// A position in degrees, east and north positive; 0 means "unknown" for each coordinate.
struct GeoPosition {
    float longitude = 0.0f;
    float latitude = 0.0f;
};

// Reads the text of the geolocation service's answer (see DecodeServerText). Only two
// markers count:
// - the first "Latitude:": the latitude is the text from one character after the marker up to
//   the first line feed after it; without such a line feed it stays 0;
// - the first "Longitude:": the longitude is the text from one character after the marker to
//   the end.
// Each is read as the C runtime's atof reads it (leading blanks, the number, anything after it
// ignored) and narrowed to single precision; no number gives 0. What is read is not judged
// here: it may be infinite, not a number, or off the Earth (see IsOnTheEarth).
GeoPosition ParseGeoAnswer(QStringView text);

// Whether the position is a place on the Earth: the latitude from -90 to 90 and the longitude
// from -180 to 180, both finite.
bool IsOnTheEarth(const GeoPosition& position);

} // namespace net
