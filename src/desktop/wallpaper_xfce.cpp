#include "desktop/wallpaper_xfce.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>

#include <cerrno>
#include <map>
#include <optional>

namespace desktop {
namespace {

const QString kChannel = QStringLiteral("xfce4-desktop");
const QString kLastImage = QStringLiteral("/last-image");

QDBusMessage XfconfCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.xfce.Xfconf"),
                                          QStringLiteral("/org/xfce/Xfconf"),
                                          QStringLiteral("org.xfce.Xfconf"), method);
}

// The channel's backdrop properties, or the error that came instead.
bool BackdropProperties(DesktopBus& bus, std::map<QString, QVariant>& out, QString& error) {
    QDBusMessage call = XfconfCall(QStringLiteral("GetAllProperties"));
    call << kChannel << QStringLiteral("/backdrop");
    const QDBusMessage reply = bus.Call(call);
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) {
        error = DesktopBusError(reply);
        return false;
    }
    const QDBusArgument map = reply.arguments().first().value<QDBusArgument>();
    map.beginMap();
    while (!map.atEnd()) {
        QString key;
        QDBusVariant value;
        map.beginMapEntry();
        map >> key >> value;
        map.endMapEntry();
        out[key] = value.variant();
    }
    map.endMap();
    return true;
}

// Gives `property` the `value`, or with no value removes it (as it was before we made it).
QDBusMessage WriteProperty(DesktopBus& bus, const QString& property,
                           const std::optional<QVariant>& value) {
    if (!value) {
        QDBusMessage call = XfconfCall(QStringLiteral("ResetProperty"));
        call << kChannel << property << false;
        return bus.Call(call);
    }
    QDBusMessage call = XfconfCall(QStringLiteral("SetProperty"));
    call << kChannel << property << QVariant::fromValue(QDBusVariant(*value));
    return bus.Call(call);
}

} // namespace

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
    if (!BackdropProperties(m_bus, properties, error))
        return WallpaperStatus::Failure(-EIO, error);
    QStringList names;
    for (const auto& entry : properties)
        names << entry.first;
    const auto changes = XfceWallpaperChanges(names, m_imagePath);
    if (changes.empty())
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("xfce4-desktop has no last-image property yet."));
    // All or nothing: when one property is refused (locked, say), those already written get
    // their old values back, so no backdrop is left naming a picture that the step then drops.
    for (size_t i = 0; i < changes.size(); ++i) {
        const QDBusMessage reply = WriteProperty(m_bus, changes[i].first, changes[i].second);
        if (reply.type() != QDBusMessage::ErrorMessage)
            continue;
        QString reason = QStringLiteral("%1 %2").arg(changes[i].first, DesktopBusError(reply));
        QStringList stuck;
        for (size_t j = i; j-- > 0;) {
            const QString& property = changes[j].first;
            const auto old = properties.find(property);
            const std::optional<QVariant> value =
                old == properties.end() ? std::nullopt : std::optional<QVariant>(old->second);
            if (WriteProperty(m_bus, property, value).type() == QDBusMessage::ErrorMessage)
                stuck << property;
        }
        if (!stuck.isEmpty())
            reason += QStringLiteral(" Not set back: %1.").arg(stuck.join(u", "));
        return WallpaperStatus::Failure(-EIO, reason);
    }
    return {};
}

QStringList XfceWallpaper::DumpState() const {
    std::map<QString, QVariant> properties;
    QString error;
    if (!BackdropProperties(m_bus, properties, error))
        return {QStringLiteral("xfce4-desktop: %1").arg(error)};
    QStringList lines;
    for (const auto& [name, value] : properties) {
        if (name.endsWith(kLastImage) || name.endsWith(QStringLiteral("/image-style")))
            lines << QStringLiteral("%1: %2.").arg(name, value.toString());
    }
    return lines;
}

DesktopWay XfceWay() {
    return {QStringLiteral("XFCE"),
            {QStringLiteral("xfce"), QStringLiteral("xfce4"), QStringLiteral("xubuntu")},
            {},
            [](const DesktopSession&) { return std::make_unique<XfceWallpaper>(); }};
}

} // namespace desktop
