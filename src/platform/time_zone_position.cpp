#include "platform/time_zone_position.h"

#include "platform/file_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <initializer_list>

namespace platform {
namespace {

// The tables are a few dozen kilobytes; anything far larger is not one of them.
constexpr qint64 kMaxTableBytes = 1 << 20;

// Degrees, minutes and (when `withSeconds`) seconds after a sign: `degreeDigits` digits of
// degrees, two of minutes, two of seconds.
std::optional<double> Angle(QStringView text, int degreeDigits, bool withSeconds, double limit) {
    const qsizetype length = 1 + degreeDigits + 2 + (withSeconds ? 2 : 0);
    if (text.size() != length || (text[0] != u'+' && text[0] != u'-'))
        return std::nullopt;
    for (qsizetype i = 1; i < length; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    const auto number = [&](qsizetype from, qsizetype digits) {
        return text.sliced(from, digits).toInt();
    };
    const int degrees = number(1, degreeDigits);
    const int minutes = number(1 + degreeDigits, 2);
    const int seconds = withSeconds ? number(3 + degreeDigits, 2) : 0;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    if (minutes >= 60 || seconds >= 60 || value > limit)
        return std::nullopt;
    return text[0] == u'-' ? -value : value;
}

// A name as tzdata spells its zones: letters first, then letters, digits and "_+-./".
bool IsZoneIdentifier(QStringView name) {
    if (name.isEmpty() || !name[0].isLetter() || name[0].unicode() > 127 || name.contains(u".."))
        return false;
    for (QChar c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || QStringView(u"_+-./").contains(c);
        if (!plain)
            return false;
    }
    return true;
}

// "posix/Europe/Berlin" and "right/Europe/Berlin" are Europe/Berlin with other leap-second rules.
QString WithoutRuleFolder(QString name) {
    for (const char* folder : {"posix/", "right/"}) {
        if (name.startsWith(QLatin1String(folder)))
            name.remove(0, qsizetype(qstrlen(folder)));
    }
    return name;
}

// The zone a file below a zoneinfo folder ($TZDIR, or any folder named "zoneinfo") stands for;
// empty for a path anywhere else.
QString ZoneNameFromPath(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    QString name;
    const QString tzdir = qEnvironmentVariable("TZDIR");
    const QString below = QDir::cleanPath(tzdir) + u'/';
    if (!tzdir.isEmpty() && clean.startsWith(below)) {
        name = clean.sliced(below.size());
    } else {
        const qsizetype at = clean.lastIndexOf(QLatin1String("/zoneinfo/"));
        if (at < 0)
            return QString();
        name = clean.sliced(at + qsizetype(qstrlen("/zoneinfo/")));
    }
    name = WithoutRuleFolder(name);
    return IsZoneIdentifier(name) ? name : QString();
}

// A TZ value without a leading colon names a zone when it reads like one: a path of names
// ("Europe/Berlin"), a bare name of letters ("UTC"), or a file of tzdata ("EST5EDT"). Anything
// else ("CET-1CEST", "JST-9") is a rule for the C library to read, and names no zone.
bool NamesAZone(const QString& value) {
    if (!IsZoneIdentifier(value))
        return false;
    bool letters = true;
    for (QChar c : value)
        letters = letters && c.isLetter();
    return letters || value.contains(u'/') || QFileInfo(ZoneInfoFolder() + u'/' + value).isFile();
}

QString ZoneFromTz(const QString& tz) {
    // An empty TZ is UTC to the C library.
    if (tz.isEmpty())
        return QStringLiteral("UTC");
    if (tz.startsWith(u':')) {
        const QString file = tz.sliced(1);
        if (file.startsWith(u'/'))
            return ZoneNameFromPath(file);
        const QString name = WithoutRuleFolder(file);
        return IsZoneIdentifier(name) ? name : QString();
    }
    if (tz.startsWith(u'/'))
        return ZoneNameFromPath(tz);
    return NamesAZone(tz) ? WithoutRuleFolder(tz) : QString();
}

// The target of /etc/localtime as written in the link (one step: a link from one zone's file to
// another's keeps the name chosen), as a zone name; empty when it is no such link.
QString ZoneFromLocaltime(const QString& etc) {
    std::error_code error;
    const std::filesystem::path link =
        platform::FileNameBytes(etc + QStringLiteral("/localtime")).data();
    const std::filesystem::path target = std::filesystem::read_symlink(link, error);
    if (error)
        return QString();
    QString path = platform::FileNameText(target.c_str());
    if (!path.startsWith(u'/'))
        path = etc + u'/' + path;
    return ZoneNameFromPath(path);
}

QString ZoneFromTimezoneFile(const QString& etc) {
    QFile file(etc + QStringLiteral("/timezone"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString name =
        WithoutRuleFolder(QString::fromUtf8(file.readLine(1024)).trimmed()); // the first line
    return IsZoneIdentifier(name) ? name : QString();
}

// UTC under its names, and the Etc zones (fixed offsets from it): no place on the Earth.
bool IsUniversal(const QString& zone) {
    if (zone.startsWith(QLatin1String("Etc/")))
        return true;
    for (const char* name : {"UTC", "UCT", "GMT", "GMT0", "GMT+0", "GMT-0", "Greenwich",
                             "Universal", "Zulu", "Factory"}) {
        if (zone == QLatin1String(name))
            return true;
    }
    return false;
}

} // namespace

std::optional<GeoPoint> ParseIso6709(QStringView text) {
    const bool withSeconds = text.size() == 15;
    if (text.size() != 11 && !withSeconds)
        return std::nullopt;
    const qsizetype latitudeLength = withSeconds ? 7 : 5;
    const auto latitude = Angle(text.first(latitudeLength), 2, withSeconds, 90.0);
    const auto longitude = Angle(text.sliced(latitudeLength), 3, withSeconds, 180.0);
    if (!latitude || !longitude)
        return std::nullopt;
    return GeoPoint{*latitude, *longitude};
}

SystemTimeZone FindSystemTimeZone(const QString& root) {
    SystemTimeZone zone;
    if (qEnvironmentVariableIsSet("TZ")) {
        zone.origin = QStringLiteral("TZ");
        zone.tzValue = qEnvironmentVariable("TZ");
        zone.name = ZoneFromTz(zone.tzValue);
        return zone;
    }
    const QString etc = root + QStringLiteral("/etc");
    zone.name = ZoneFromLocaltime(etc);
    if (!zone.name.isEmpty()) {
        zone.origin = QStringLiteral("/etc/localtime");
        return zone;
    }
    zone.name = ZoneFromTimezoneFile(etc);
    if (!zone.name.isEmpty())
        zone.origin = QStringLiteral("/etc/timezone");
    return zone;
}

QString ZoneInfoFolder() {
    const QString tzdir = qEnvironmentVariable("TZDIR");
    return tzdir.isEmpty() ? QStringLiteral("/usr/share/zoneinfo") : tzdir;
}

ZoneReferencePoint FindZoneReferencePoint(const QString& zone, const QString& folder) {
    ZoneReferencePoint result;
    result.folder = folder;
    if (IsUniversal(zone)) {
        result.outcome = ZoneReferencePoint::Outcome::Universal;
        return result;
    }
    bool anyTable = false;
    // Lines "codes<TAB>coordinates<TAB>zone[<TAB>comment]"; "#" begins a comment line.
    for (const char* table : {"zone1970.tab", "zone.tab"}) {
        QFile file(folder + u'/' + QLatin1String(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        anyTable = true;
        const QByteArray text = file.read(kMaxTableBytes);
        for (const QByteArray& line : text.split('\n')) {
            if (line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() < 3 || fields[2].trimmed() != zone.toUtf8())
                continue;
            if (const auto point = ParseIso6709(QString::fromLatin1(fields[1]))) {
                result.outcome = ZoneReferencePoint::Outcome::Found;
                result.point = *point;
                result.table = QLatin1String(table);
                return result;
            }
        }
    }
    result.outcome =
        anyTable ? ZoneReferencePoint::Outcome::NotListed : ZoneReferencePoint::Outcome::NoTables;
    return result;
}

} // namespace platform
