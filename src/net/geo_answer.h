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
// ignored); no number, or one that is not finite in single precision, gives 0.
GeoPosition ParseGeoAnswer(QStringView text);

} // namespace net
