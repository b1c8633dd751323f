/*
 * Checks how the system's time zone is named and how that name becomes a point on the map. A name
 * is taken from TZ if it is set, otherwise from the localtime link or the timezone file under an
 * etc folder, and is then looked up in tzdata's tables, whose coordinates are ISO 6709 strings.
 * Most tests build small tables or an etc folder in a temporary directory and pass that in as the
 * root, so the machine's own settings do not matter. One test uses the installed tables instead
 * and needs tzdata on the machine. TZ and TZDIR are state of the whole process, so each test sets
 * or clears the ones it depends on through scoped objects.
 */
#include "platform/time_zone_position.h"

#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using platform::FindSystemTimeZone;
using platform::FindZoneReferencePoint;
using platform::ParseIso6709;
using testsupport::ScopedEnv;
using testsupport::WriteFile;
using Outcome = platform::ZoneReferencePoint::Outcome;

namespace {

struct CoordinateCase {
    const char* text;
    std::optional<std::pair<double, double>> point; // latitude, longitude
};

TEST(TimeZonePosition, ReadsIso6709CoordinatesOfBothLengths) {
    // The short form has degrees and minutes, the long one seconds as well, and a longitude has
    // three degree digits. So "-0740023" is 74 degrees, 0 minutes and 23 seconds west. The sign
    // covers the whole value: "-3352" is -(33 + 52/60), about -33.87, and not -33 + 52/60.
    const CoordinateCase cases[] = {
        {"+5230+01322", std::pair{52.5, 13 + 22 / 60.0}},
        {"+404251-0740023", std::pair{40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0)}},
        {"-3352+15113", std::pair{-(33 + 52 / 60.0), 151 + 13 / 60.0}},
        {"-5448-06818", std::pair{-(54 + 48 / 60.0), -(68 + 18 / 60.0)}},
        {"+9000-18000", std::pair{90.0, -180.0}},
        {"+5230+1322", std::nullopt},      // a longitude of two degree digits
        {"5230+01322", std::nullopt},      // no sign
        {"+5260+01322", std::nullopt},     // 60 minutes
        {"+523060+01322", std::nullopt},   // seconds in one and not the other
        {"+404260-0740023", std::nullopt}, // 60 seconds
        {"+9001+01322", std::nullopt},     // beyond the pole
        {"+5230+18001", std::nullopt},     // beyond 180
        {"+52a0+01322", std::nullopt},
        {"", std::nullopt},
    };
    for (const CoordinateCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto point = ParseIso6709(QString::fromLatin1(c.text));
        // Fatal on a mismatch, because the checks below dereference the expected point whenever a
        // point was parsed.
        ASSERT_EQ(point.has_value(), c.point.has_value());
        if (point) {
            EXPECT_DOUBLE_EQ(point->latitude, c.point->first);
            EXPECT_DOUBLE_EQ(point->longitude, c.point->second);
        }
    }
}

// Excerpts of tzdata's two tables: zone1970.tab has folded Europe/Oslo into Europe/Berlin,
// zone.tab still lists it.
void WriteZoneTables(const QString& folder) {
    // The columns are separated by tabs, and the first may list several countries, as in Berlin's
    // row.
    WriteFile(folder + "/zone1970.tab",
              "# tzdb timezone descriptions, for users who do not care about old timestamps\n"
              "#codes\tcoordinates\tTZ\tcomments\n"
              "DE,DK,NO,SE,SJ\t+5230+01322\tEurope/Berlin\tmost of Germany\n"
              "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
              "AU\t-3352+15113\tAustralia/Sydney\tNew South Wales (most areas)\n");
    // Oslo's row ends after the zone name, so the comments column has to be optional for the
    // reader.
    WriteFile(folder + "/zone.tab",
              "# tzdb timezone descriptions\n"
              "DE\t+5230+01322\tEurope/Berlin\tmost of Germany\n"
              "NO\t+5955+01045\tEurope/Oslo\n"
              "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n");
}

struct TzCase {
    // Every case here sets a value, and the loop dereferences it without asking; the cases with TZ
    // unset are in the test of the etc folder.
    std::optional<QByteArray> tz;
    // An empty name ends the case before the lookup, so the outcome given beside it is not
    // checked.
    QString zone;    // the zone named, empty for none
    Outcome outcome; // of looking it up, when one is named
    double latitude; // when found
    QString table;
};

TEST(TimeZonePosition, TheZoneOfTzAndItsReferencePointFromTheTables) {
    QTemporaryDir tzdir;
    WriteZoneTables(tzdir.path());
    // The lookup below is given no folder and finds the tables through this variable, which the
    // check of the point's folder confirms.
    ScopedEnv tables("TZDIR", tzdir.path().toUtf8());
    // A leading colon, the zoneinfo folder, its "posix" subfolder and the TZDIR folder are all
    // stripped to get the name. Berlin is found in zone1970.tab although both tables list it, and
    // Oslo falls through to zone.tab. POSIX rules such as "CET-1CEST" are valid for TZ but name no
    // zone.
    const TzCase cases[] = {
        {"Europe/Berlin", "Europe/Berlin", Outcome::Found, 52.5, "zone1970.tab"},
        {":America/New_York", "America/New_York", Outcome::Found, 40 + 42 / 60.0 + 51 / 3600.0,
         "zone1970.tab"},
        {"Europe/Oslo", "Europe/Oslo", Outcome::Found, 59 + 55 / 60.0, "zone.tab"},
        {":/usr/share/zoneinfo/posix/Australia/Sydney", "Australia/Sydney", Outcome::Found,
         -(33 + 52 / 60.0), "zone1970.tab"},
        {tzdir.path().toUtf8() + "/Europe/Berlin", "Europe/Berlin", Outcome::Found, 52.5,
         "zone1970.tab"},
        {"Asia/Atlantis", "Asia/Atlantis", Outcome::NotListed, 0.0, ""},
        {"UTC", "UTC", Outcome::Universal, 0.0, ""},
        {"Etc/GMT+5", "Etc/GMT+5", Outcome::Universal, 0.0, ""},
        {"", "UTC", Outcome::Universal, 0.0, ""}, // the C library's reading of an empty TZ
        {"CET-1CEST", "", Outcome::NotListed, 0.0, ""},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "", Outcome::NotListed, 0.0, ""},
        {":/home/someone/my-zone", "", Outcome::NotListed, 0.0, ""},
    };
    for (const TzCase& c : cases) {
        const std::string tz = c.tz ? c.tz->toStdString() : "(unset)";
        SCOPED_TRACE(tz);
        ScopedEnv env("TZ", c.tz);
        // The temporary folder also serves as the root here. It has no etc folder, so a name
        // cannot come from there.
        const platform::SystemTimeZone zone = FindSystemTimeZone(tzdir.path());
        EXPECT_EQ(zone.name, c.zone);
        // The origin is TZ even when no zone could be named: a TZ that is set is not passed over
        // in favour of the etc folder.
        EXPECT_EQ(zone.origin, "TZ");
        EXPECT_EQ(zone.tzValue, QString::fromUtf8(*c.tz));
        if (zone.name.isEmpty())
            continue;
        const platform::ZoneReferencePoint point = FindZoneReferencePoint(zone.name);
        EXPECT_EQ(point.outcome, c.outcome);
        EXPECT_EQ(point.folder, tzdir.path());
        if (c.outcome == Outcome::Found) {
            EXPECT_DOUBLE_EQ(point.point.latitude, c.latitude);
            EXPECT_EQ(point.table, c.table);
        }
    }
    // A folder without the tables says so.
    EXPECT_EQ(FindZoneReferencePoint("Europe/Berlin", tzdir.path() + "/missing").outcome,
              Outcome::NoTables);
}

// Guards against the excerpts above drifting from the format of the real tables. TZDIR is cleared
// so that the default folder is used.
TEST(TimeZonePosition, TheSystemsOwnTablesKnowBerlin) {
    ScopedEnv noTzdir("TZDIR", std::nullopt);
    ScopedEnv tz("TZ", QByteArray("Europe/Berlin"));
    EXPECT_EQ(platform::ZoneInfoFolder(), "/usr/share/zoneinfo");
    const platform::ZoneReferencePoint point = FindZoneReferencePoint(FindSystemTimeZone().name);
    ASSERT_EQ(point.outcome, Outcome::Found) << "tzdata's tables in /usr/share/zoneinfo";
    EXPECT_EQ(point.table, "zone1970.tab");
    EXPECT_NEAR(point.point.latitude, 52.5, 0.01);
    // The table's 13 degrees 22 minutes is 13.3667, within the tolerance of the rounded 13.37.
    EXPECT_NEAR(point.point.longitude, 13.37, 0.01);
}

struct EtcCase {
    const char* name;
    // Only the text of the link matters. The relative link points at nothing inside the temporary
    // root, and its zone is still expected.
    std::optional<QByteArray> localtimeLink; // the link's target as written
    bool localtimeFile;                      // a copy of a zone's file in its place
    std::optional<QByteArray> timezone;      // /etc/timezone's content
    QString zone;
    QString origin;
};

// The link wins over the timezone file, as the first case shows with Berlin against Tokyo. The
// file counts only when the link names no zone or a plain file stands in its place. Of its content
// the first line is used, trimmed, so " Etc/UTC \nrest\n" gives "Etc/UTC", and text that is no
// zone name gives nothing.
TEST(TimeZonePosition, WithoutTzTheZoneComesFromEtc) {
    ScopedEnv unset("TZ", std::nullopt);
    ScopedEnv noTzdir("TZDIR", std::nullopt);
    const EtcCase cases[] = {
        {"an absolute link", "/usr/share/zoneinfo/Europe/Berlin", false, "Asia/Tokyo\n",
         "Europe/Berlin", "/etc/localtime"},
        {"a relative link", "../usr/share/zoneinfo/America/New_York", false, std::nullopt,
         "America/New_York", "/etc/localtime"},
        {"a link to a zone that is itself a link keeps the name chosen",
         "/usr/share/zoneinfo/Europe/Oslo", false, std::nullopt, "Europe/Oslo", "/etc/localtime"},
        {"a link outside zoneinfo, then /etc/timezone", "/opt/zones/mine", false, "Asia/Tokyo\n",
         "Asia/Tokyo", "/etc/timezone"},
        {"a copy, then /etc/timezone", std::nullopt, true, " Etc/UTC \nrest\n", "Etc/UTC",
         "/etc/timezone"},
        {"a copy and nothing else", std::nullopt, true, std::nullopt, "", ""},
        {"nothing at all", std::nullopt, false, std::nullopt, "", ""},
        {"rubbish in /etc/timezone", std::nullopt, false, "<html>\n", "", ""},
    };
    for (const EtcCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case, so that no link or file of an earlier case is found by a later
        // one.
        QTemporaryDir root;
        QDir().mkpath(root.path() + "/etc");
        const QString localtime = root.path() + "/etc/localtime";
        if (c.localtimeLink) {
            ASSERT_TRUE(QFile::link(QString::fromUtf8(*c.localtimeLink), localtime));
        }
        // A copied zone file has no link target to take a name from, so the search has to go on to
        // the timezone file.
        if (c.localtimeFile)
            WriteFile(localtime, "TZif2 a zone's compiled rules");
        if (c.timezone)
            WriteFile(root.path() + "/etc/timezone", *c.timezone);
        const platform::SystemTimeZone zone = FindSystemTimeZone(root.path());
        EXPECT_EQ(zone.name, c.zone);
        // The origin is empty exactly when no zone was found, so a caller can tell which source
        // was used.
        EXPECT_EQ(zone.origin, c.origin);
        EXPECT_EQ(zone.tzValue, "");
    }
}

} // namespace
