#include "net/geo_answer.h"

#include "platform/c_number.h"

#include <cmath>

namespace net {
namespace {

float Coordinate(QStringView text) {
    return float(platform::ParseLeadingNumber(text));
}

} // namespace

GeoPosition ParseGeoAnswer(QStringView text) {
    GeoPosition position;
    // The marker and exactly one character more (meant to be the space) are skipped.
    const qsizetype latitude = text.indexOf(u"Latitude:");
    if (latitude >= 0) {
        const qsizetype lineFeed = text.indexOf(u'\n', latitude);
        const qsizetype from = latitude + 10;
        if (lineFeed >= 0 && from <= lineFeed)
            position.latitude = Coordinate(text.sliced(from, lineFeed - from));
    }
    const qsizetype longitude = text.indexOf(u"Longitude:");
    if (longitude >= 0 && longitude + 11 <= text.size())
        position.longitude = Coordinate(text.sliced(longitude + 11));
    return position;
}

bool IsOnTheEarth(const GeoPosition& position) {
    // NaN fails both comparisons; an infinity fails one.
    return std::fabs(position.latitude) <= 90.0f && std::fabs(position.longitude) <= 180.0f;
}

} // namespace net
