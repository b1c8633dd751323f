/*
 * Sets the Xfce desktop picture by writing properties of the xfce4-desktop channel through the
 * Xfconf service on the session bus. ApplyChanges reads the properties below /backdrop, has
 * XfceWallpaperChanges turn their names into a list of writes, and sends these one at a time,
 * stopping at the first error. DumpState reads the same properties for the log and changes
 * nothing. The D-Bus calls block until a reply or an error comes.
 */
#include "platform/wallpaper_xfce.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include <cerrno>
#include <map>

namespace platform {
namespace {

const QString kChannel = QStringLiteral("xfce4-desktop");
const QString kLastImage = QStringLiteral("/last-image");

QDBusMessage XfconfCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.xfce.Xfconf"),
                                          QStringLiteral("/org/xfce/Xfconf"),
                                          QStringLiteral("org.xfce.Xfconf"), method);
}

// The channel's backdrop properties, or the error that came instead.
bool BackdropProperties(std::map<QString, QVariant>& out, QString& error) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        error = QStringLiteral("No D-Bus session bus: %1").arg(bus.lastError().message());
        return false;
    }
    QDBusMessage call = XfconfCall(QStringLiteral("GetAllProperties"));
    call << kChannel << QStringLiteral("/backdrop");
    const QDBusMessage reply = bus.call(call);
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) {
        error = QStringLiteral("%1: %2").arg(reply.errorName(), reply.errorMessage());
        return false;
    }
    // The map of names to variants arrives undecoded, so it is walked by hand: each entry has to
    // be opened, read as key then value, and closed before the next.
    const QDBusArgument map = reply.arguments().first().value<QDBusArgument>();
    map.beginMap();
    while (!map.atEnd()) {
        QString key;
        QDBusVariant value;
        map.beginMapEntry();
        map >> key >> value;
        map.endMapEntry();
        // The D-Bus wrapper is taken off here, so callers see the plain string or number. The
        // std::map also sorts by name, which fixes the order of the writes and of the dump.
        out[key] = value.variant();
    }
    map.endMap();
    return true;
}

} // namespace

// Works on names alone, without the bus. "/backdrop/screen0/monitor0/workspace0/last-image" yields
// a write to itself and one to "/backdrop/screen0/monitor0/workspace0/image-style". Names that do
// not end in "/last-image" yield nothing, so the result can be empty.
std::vector<std::pair<QString, QVariant>> XfceWallpaperChanges(const QStringList& existing,
                                                               const QString& imagePath) {
    std::vector<std::pair<QString, QVariant>> changes;
    for (const QString& property : existing) {
        if (!property.startsWith(QStringLiteral("/backdrop/")) || !property.endsWith(kLastImage))
            continue;
        const QString base = property.chopped(kLastImage.size());
        changes.emplace_back(property, QVariant(imagePath));
        changes.emplace_back(base + QStringLiteral("/image-style"),
                             QVariant(kXfceImageStyleStretched));
    }
    return changes;
}

WallpaperStatus XfceWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    std::map<QString, QVariant> properties;
    QString error;
    if (!BackdropProperties(properties, error))
        return WallpaperStatus::Failure(-EIO, error);
    QStringList names;
    for (const auto& entry : properties)
        names << entry.first;
    const auto changes = XfceWallpaperChanges(names, m_imagePath);
    if (changes.empty())
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("xfce4-desktop has no last-image property yet."));
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Writes sent before a failing one stay in effect; nothing is rolled back.
    for (const auto& [property, value] : changes) {
        QDBusMessage call = XfconfCall(QStringLiteral("SetProperty"));
        // SetProperty takes a variant as its third argument. Without the QDBusVariant wrapper the
        // value would go out as a bare string or integer, and the call's signature would not
        // match.
        call << kChannel << property << QVariant::fromValue(QDBusVariant(value));
        const QDBusMessage reply = bus.call(call);
        if (reply.type() == QDBusMessage::ErrorMessage)
            return WallpaperStatus::Failure(
                -EIO,
                QStringLiteral("%1 %2: %3").arg(property, reply.errorName(), reply.errorMessage()));
    }
    return {};
}

QStringList XfceWallpaper::DumpState() const {
    std::map<QString, QVariant> properties;
    QString error;
    if (!BackdropProperties(properties, error))
        return {};
    QStringList lines;
    for (const auto& [name, value] : properties) {
        if (name.endsWith(kLastImage) || name.endsWith(QStringLiteral("/image-style")))
            lines << QStringLiteral("%1: %2.").arg(name, value.toString());
    }
    return lines;
}

} // namespace platform
