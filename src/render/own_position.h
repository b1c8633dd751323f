#pragma once

#include <QString>

#include <optional>

class CVOSettings;

namespace render {

// A position in degrees, east and north positive.
struct OwnPosition {
    float longitude = 0.0f;
    float latitude = 0.0f;
};

// The settings GeoLatitude and GeoLongitude as a position: both numbers with a full stop
// (blanks around them allowed), the latitude from -90 to 90 and the longitude from -180 to 180.
// Nothing when either is empty or is not such a number.
std::optional<OwnPosition> ParseManualPosition(const QString& latitude, const QString& longitude);

// Where the "You are here" marker goes, from the first source that knows:
// 1. the settings GeoLatitude and GeoLongitude, when both are set and make a position (no
//    request is made then); a pair that does not is logged and passed over;
// 2. the geolocation service (VOLOGIC_GetGeoPos), when it gives both coordinates non-zero;
// 3. the reference point of the system's time zone in tzdata's tables.
// Logs one line naming the source and the position (latitude first), or why there is none.
std::optional<OwnPosition> FindOwnPosition(const CVOSettings& settings);

} // namespace render
