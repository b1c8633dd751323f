/*
 * Looks for the own position in three sources in turn: the coordinates in the settings, the
 * geolocation service, then the reference point of the system's time zone. The first to give a
 * position wins and the later ones are not asked. An empty result passes control to the next
 * source, and after the time zone to the caller. The log gets the source that was used, settings
 * that could not be parsed, and the reason when the time zone gives no point.
 */
#include "render/own_position.h"

#include "net/get_geo_pos.h"
#include "platform/c_number.h"
#include "platform/time_zone_position.h"
#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"

#include <cmath>

namespace render {
namespace {

std::optional<double> Degrees(const QString& text, double limit) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok); // the C locale: a full stop
    if (!ok || !std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

QString Coordinates(const OwnPosition& position) {
    return platform::FormatFixed(position.latitude, 6) + u',' +
           platform::FormatFixed(position.longitude, 6);
}

std::optional<OwnPosition> FromSettings(const CVOSettings& settings) {
    const QString latitude = settings.GetGeoLatitude();
    const QString longitude = settings.GetGeoLongitude();
    // Both empty means not set and is passed over without a log entry. With just one filled in,
    // parsing fails on the empty one and that is logged.
    if (latitude.isEmpty() && longitude.isEmpty())
        return std::nullopt;
    const auto position = ParseManualPosition(latitude, longitude);
    if (!position)
        WriteLog(QStringLiteral("The settings GeoLatitude/GeoLongitude \"%1\",\"%2\" are not a "
                                "position (decimal degrees with a full stop, the latitude from "
                                "-90 to 90, the longitude from -180 to 180); they are ignored.")
                     .arg(latitude, longitude),
                 settings);
    return position;
}

std::optional<OwnPosition> FromService(const CVOSettings& settings) {
    OwnPosition position;
    // Longitude comes first here and in the initialisers of OwnPosition, but latitude comes first
    // in ParseManualPosition and in the log. The types are the same, so a swapped pair would still
    // compile.
    VOLOGIC_GetGeoPos(position.longitude, position.latitude, settings);
    // Zero means unknown: a place on the equator or the prime meridian is not marked.
    if (position.longitude == 0.0f || position.latitude == 0.0f)
        return std::nullopt;
    return position;
}

// Why the system's time zone gives no point.
QString NoZoneReason(const platform::SystemTimeZone& zone) {
    if (zone.origin == QLatin1String("TZ"))
        return QStringLiteral("TZ \"%1\" names no time zone").arg(zone.tzValue);
    return QStringLiteral("the system names no time zone (TZ unset, /etc/localtime not a link "
                          "into a zoneinfo folder, no /etc/timezone)");
}

std::optional<OwnPosition> FromTimeZone(const CVOSettings& settings) {
    // The text states that the service gave none, so this must run after FromService has come back
    // empty.
    const QString prefix = QStringLiteral("Own position unknown: the geolocation service gave "
                                          "none, and ");
    const platform::SystemTimeZone zone = platform::FindSystemTimeZone();
    if (zone.name.isEmpty()) {
        WriteLog(prefix + NoZoneReason(zone) + u'.', settings);
        return std::nullopt;
    }
    using Outcome = platform::ZoneReferencePoint::Outcome;
    const platform::ZoneReferencePoint found = platform::FindZoneReferencePoint(zone.name);
    // The outcomes other than Found log their reason and leave the switch for the empty result
    // below.
    switch (found.outcome) {
    case Outcome::Found: {
        const OwnPosition position{float(found.point.longitude), float(found.point.latitude)};
        WriteLog(QStringLiteral("Own position from the time zone %1 (%2): %3.")
                     .arg(zone.name, found.table, Coordinates(position)),
                 settings);
        return position;
    }
    case Outcome::Universal:
        WriteLog(prefix + QStringLiteral("the time zone %1 has no reference point.").arg(zone.name),
                 settings);
        break;
    case Outcome::NotListed:
        WriteLog(prefix + QStringLiteral("the time zone %1 is in neither zone1970.tab nor "
                                         "zone.tab of %2.")
                              .arg(zone.name, found.folder),
                 settings);
        break;
    case Outcome::NoTables:
        WriteLog(prefix + QStringLiteral("%1 holds neither zone1970.tab nor zone.tab to find "
                                         "the time zone %2 in.")
                              .arg(found.folder, zone.name),
                 settings);
        break;
    }
    return std::nullopt;
}

} // namespace

std::optional<OwnPosition> ParseManualPosition(const QString& latitude, const QString& longitude) {
    const auto north = Degrees(latitude, 90.0);
    const auto east = Degrees(longitude, 180.0);
    // One bad half drops the whole pair. Zero is accepted here, unlike from the service, so "0"
    // and "0" make a position.
    if (!north || !east)
        return std::nullopt;
    return OwnPosition{float(*east), float(*north)};
}

std::optional<OwnPosition> FindOwnPosition(const CVOSettings& settings) {
    if (const auto position = FromSettings(settings)) {
        WriteLog(QStringLiteral("Own position from the settings GeoLatitude/GeoLongitude: %1.")
                     .arg(Coordinates(*position)),
                 settings);
        return position;
    }
    // Also reached when the settings hold a pair that does not parse, so a typing error there does
    // not end the search.
    if (const auto position = FromService(settings)) {
        WriteLog(QStringLiteral("Own position from the geolocation service: %1.")
                     .arg(Coordinates(*position)),
                 settings);
        return position;
    }
    return FromTimeZone(settings);
}

} // namespace render
