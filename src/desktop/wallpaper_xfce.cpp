#include "desktop/wallpaper_xfce.h"

#include "desktop/wallpaper_x11.h"
#include "desktop/x11_desktop_windows.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QSet>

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

// Error names with which xfconfd answers for a channel or property that does not exist yet.
bool IsNotFound(const QDBusMessage& reply) {
    return reply.errorName() == QStringLiteral("org.xfce.Xfconf.Error.PropertyNotFound") ||
           reply.errorName() == QStringLiteral("org.xfce.Xfconf.Error.ChannelNotFound");
}

// The channel's backdrop properties (none on a fresh account), or the error reply that came
// instead.
std::optional<QDBusMessage> BackdropProperties(DesktopBus& bus, std::map<QString, QVariant>& out) {
    QDBusMessage call = XfconfCall(QStringLiteral("GetAllProperties"));
    call << kChannel << QStringLiteral("/backdrop");
    const QDBusMessage reply = bus.Call(call);
    if (reply.type() == QDBusMessage::ErrorMessage && IsNotFound(reply))
        return std::nullopt;
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty())
        return reply;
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
    return std::nullopt;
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

QString XfcePictures::For(const QString& monitor) const {
    const auto found = monitors.find(monitor);
    return found == monitors.end() ? primary : found->second;
}

std::vector<std::pair<QString, QVariant>> XfceWallpaperChanges(const QStringList& existing,
                                                               const XfcePictures& pictures) {
    static const QRegularExpression monitorPart(QStringLiteral("/monitor([^/]*)/"));
    std::vector<std::pair<QString, QVariant>> changes;
    QSet<QString> seen;
    for (const QString& property : existing) {
        if (!property.startsWith(QStringLiteral("/backdrop/")) || !property.endsWith(kLastImage) ||
            seen.contains(property))
            continue;
        seen.insert(property);
        const QString base = property.chopped(kLastImage.size());
        changes.emplace_back(property,
                             QVariant(pictures.For(monitorPart.match(property).captured(1))));
        changes.emplace_back(base + QStringLiteral("/image-style"),
                             QVariant(kXfceImageStyleStretched));
    }
    return changes;
}

std::vector<std::pair<QString, QVariant>> XfceWallpaperChanges(const QStringList& existing,
                                                               const QString& imagePath) {
    return XfceWallpaperChanges(existing, XfcePictures{imagePath, {}});
}

QStringList XfceBackdrops(const X11Monitors& monitors) {
    QStringList properties;
    for (const QString& output : monitors.outputs) {
        for (int workspace = 0; workspace < monitors.workspaces; ++workspace)
            properties << QStringLiteral("/backdrop/screen%1/monitor%2/workspace%3/last-image")
                              .arg(monitors.screen)
                              .arg(output)
                              .arg(workspace);
    }
    return properties;
}

WallpaperStatus XfceWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    std::map<QString, QVariant> properties;
    // Nothing is handed over before the properties are known: a read that did not come back in
    // time is a failure like any other; a write that did not may still be carried out later.
    if (const auto error = BackdropProperties(m_bus, properties))
        return WallpaperStatus::Failure(-EIO, DesktopBusError(*error));
    QStringList names;
    for (const auto& entry : properties)
        names << entry.first;
    // xfdesktop names a monitor after its first output, which is the monitor's own name but for
    // monitors made with xrandr --setmonitor. A backdrop of a monitor the layout does not hold (one
    // disconnected, or connected since the layout was measured) gets the primary monitor's
    // picture: the older pictures go once these show, so no backdrop may keep naming one, and a
    // monitor change brings a new render that gives a new monitor its own.
    QString error;
    const std::optional<X11Monitors> monitors = ReadX11Monitors(&error);
    XfcePictures pictures{m_imagePath, {}};
    for (const MonitorPicture& picture : m_monitorPictures)
        pictures.monitors[monitors ? monitors->OutputOf(picture.monitor) : picture.monitor] =
            picture.path;
    // Besides the channel's own backdrops, those xfdesktop reads for the monitors and workspaces
    // there are now, under the names it gives them: it writes them only once it first runs, and
    // the system's defaults may name other monitors (monitor0, monitorscreen ...).
    if (monitors)
        names << XfceBackdrops(*monitors);
    const auto changes = XfceWallpaperChanges(names, pictures);
    if (changes.empty()) {
        if (!monitors)
            return WallpaperStatus::Failure(
                -ENXIO, QStringLiteral("xfce4-desktop has no backdrop yet, and the monitors "
                                       "to make them for cannot be found: %1")
                            .arg(error));
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("xfce4-desktop has no backdrop yet, and the X server "
                                    "names no connected monitor to make one for."));
    }
    // All or nothing: when one property is refused (locked, say), those already written get
    // their old values back, so no backdrop is left naming a picture that the step then drops.
    for (size_t i = 0; i < changes.size(); ++i) {
        const QDBusMessage reply = WriteProperty(m_bus, changes[i].first, changes[i].second);
        if (reply.type() != QDBusMessage::ErrorMessage)
            continue;
        WallpaperStatus status = DesktopBusFailure(reply);
        status.reason = QStringLiteral("%1 %2").arg(changes[i].first, status.reason);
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
            status.reason += QStringLiteral(" Not set back: %1.").arg(stuck.join(u", "));
        return status;
    }
    // Under Wayland xfdesktop's window is not the X server's to see: xfconf is what it reads.
    if (m_session.IsWayland())
        return {};
    const auto windows = FindX11DesktopWindows();
    if (windows && HasDesktopWindowOf(*windows, QStringLiteral("xfdesktop")))
        return {};
    return ShowWithoutXfdesktop();
}

WallpaperStatus XfceWallpaper::ShowWithoutXfdesktop() const {
    RootWindowWallpaper root(m_session);
    WallpaperStatus status = m_monitorPictures.empty()
                                 ? root.SetWallpaper(m_imagePath)
                                 : root.SetMonitorWallpapers(m_monitorPictures);
    if (status.Ok())
        status = root.ApplyChanges();
    if (status.Ok())
        return {};
    return WallpaperStatus::CannotTell(
        status.code, QStringLiteral("xfce4-desktop's backdrops name the picture, but no xfdesktop "
                                    "window draws the desktop, and the X root window cannot show "
                                    "it either: %1")
                         .arg(status.reason));
}

QStringList XfceWallpaper::DumpState() const {
    std::map<QString, QVariant> properties;
    if (const auto error = BackdropProperties(m_bus, properties))
        return {QStringLiteral("xfce4-desktop: %1").arg(DesktopBusError(*error))};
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
            [](const DesktopSession& session) {
                return std::make_unique<XfceWallpaper>(kDesktopBusTimeoutMs, session);
            }};
}

} // namespace desktop
