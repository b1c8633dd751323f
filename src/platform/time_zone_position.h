#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// A point of the Earth in degrees, north and east positive.
struct GeoPoint {
    double latitude = 0.0;
    double longitude = 0.0;
};

// An ISO 6709 coordinate pair as tzdata's tables write it: ±DDMM±DDDMM or ±DDMMSS±DDDMMSS
// (latitude first). Nothing for any other text, or minutes, seconds or degrees out of range.
std::optional<GeoPoint> ParseIso6709(QStringView text);

// The time zone this machine's clock follows, by name.
struct SystemTimeZone {
    QString name;    // "Europe/Berlin"; empty when no zone can be named
    QString origin;  // where the name came from, or would have: "TZ", "/etc/localtime",
                     // "/etc/timezone"; empty when none of them says anything
    QString tzValue; // TZ's value when TZ is set and decides the zone (even if it names none)
};

// Finds the zone as the C library chooses it. A set TZ decides alone: "Europe/Berlin",
// ":Europe/Berlin" or a path below a zoneinfo folder name a zone; an empty TZ is UTC; a rule
// such as "CET-1CEST" and a path outside zoneinfo name none. Without TZ, the target of the
// symbolic link /etc/localtime when it lies below a zoneinfo folder, or else the first line of
// /etc/timezone. `root` is put in front of /etc (for tests; empty for the real one).
SystemTimeZone FindSystemTimeZone(const QString& root = QString());

// The folder of tzdata's files: $TZDIR, or /usr/share/zoneinfo when that is unset or empty.
QString ZoneInfoFolder();

// Where a zone's reference point was looked for, and what was found.
struct ZoneReferencePoint {
    enum class Outcome {
        Found,     // `point` from `table`
        Universal, // UTC and the Etc zones: no place on the Earth
        NotListed, // in neither table
        NoTables,  // neither table can be read in `folder`
    };
    Outcome outcome = Outcome::NotListed;
    GeoPoint point;
    QString table;  // "zone1970.tab" or "zone.tab", when found
    QString folder; // the folder searched
};

// The reference point of `zone` in `folder`'s zone1970.tab, or else in its zone.tab (which still
// lists zones that the newer table folds into others, such as Europe/Oslo).
ZoneReferencePoint FindZoneReferencePoint(const QString& zone,
                                          const QString& folder = ZoneInfoFolder());

} // namespace platform
