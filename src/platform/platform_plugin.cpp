/*
 * Picks a value for QT_QPA_PLATFORM from one snapshot of the environment.
 * DisplayFacts::FromProcess gathers the variables, the installed plugins' names and the results of
 * the display probes; PlatformUnusableReason and ChoosePlatform then decide from those facts
 * alone. Between them an empty reason means "usable", and the reasons that are not empty become
 * the note of the choice. A probe's answer holds for the moment it was asked, since its connection
 * is closed again at once.
 */
#include "platform/platform_plugin.h"

#include "platform/file_name.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <xcb/xcb.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// The interface every platform plugin implements, as its metadata names it (without version).
constexpr char kPlatformInterface[] = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface";

// The folders come in search order. QT_QPA_PLATFORM_PLUGIN_PATH names the plugin folder itself, so
// it gets no "/platforms"; the others do. With QT_PLUGIN_PATH="/a:/b" the list is /a/platforms,
// /b/platforms, then Qt's own.
QStringList PlatformFolders() {
    QStringList folders;
    const QString direct = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!direct.isEmpty())
        folders << direct;
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

// The plugin's name in an entry of QT_QPA_PLATFORM: "xcb" of "xcb:option=value".
QString EntryName(const QString& entry) {
    // An entry without a colon comes back whole. Trimming lets the second entry of "wayland; xcb"
    // match "xcb".
    return entry.section(u':', 0, 0).trimmed();
}

// A prefix test, so that "wayland-egl" counts as Wayland too.
bool IsWayland(const QString& name) {
    return name.startsWith(QStringLiteral("wayland"));
}

} // namespace

QStringList InstalledPlatformPlugins() {
    QStringList names;
    for (const QString& folder : PlatformFolders()) {
        const QDir dir(folder);
        // A folder that does not exist lists no files, so it needs no check of its own.
        for (const QString& file : dir.entryList({QStringLiteral("*.so")}, QDir::Files)) {
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
            // The metadata's IID ends in a version, hence the comparison by prefix.
            if (!meta.value(u"IID").toString().startsWith(QLatin1String(kPlatformInterface)))
                continue;
            // One plugin may answer to several keys. They are lowercased and kept once, so a
            // plugin found in two folders gives its names a single time.
            for (const QJsonValue& key :
                 meta.value(u"MetaData").toObject().value(u"Keys").toArray())
                if (!names.contains(key.toString().toLower()))
                    names << key.toString().toLower();
        }
    }
    return names;
}

bool WaylandDisplayReachable(const QString& display) {
    // A socket handed down by the parent is connected already.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return true;
    // libwayland's own rule: an absolute name is the socket itself, any other lies in
    // XDG_RUNTIME_DIR, and no name at all is "wayland-0".
    const QString name = display.isEmpty() ? QStringLiteral("wayland-0") : display;
    QString path = name;
    if (!name.startsWith(u'/')) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime + u'/' + name;
    }
    const QByteArray encoded = platform::FileNameBytes(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must leave room for its terminating null: where sun_path has 108 bytes, 107 is the
    // longest that passes. The null itself comes from the zeroed struct, as memcpy copies only the
    // name.
    if (static_cast<size_t>(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), static_cast<size_t>(encoded.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

bool XDisplayReachable(const QString& display) {
    if (display.isEmpty())
        return false;
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect hands back a connection object even when it fails, so the error code is what
    // tells. The object must be released in both cases.
    const bool reachable = connection != nullptr && xcb_connection_has_error(connection) == 0;
    if (connection != nullptr)
        xcb_disconnect(connection);
    return reachable;
}

// The plugin is checked before the display, so a display is blamed only when its plugin is
// installed. Platforms other than Wayland and xcb need nothing but their plugin.
QString PlatformUnusableReason(const DisplayFacts& facts, const QString& entry) {
    const QString name = EntryName(entry);
    if (!facts.installed.contains(name)) {
        const QString hint = IsWayland(name)  ? QStringLiteral(" (Debian's qt6-wayland has it)")
                             : name == u"xcb" ? QStringLiteral(" (Debian's qt6-base has it)")
                                              : QString();
        return QStringLiteral("Qt has no \"%1\" platform plugin%2").arg(name, hint);
    }
    if (IsWayland(name) && !facts.waylandReachable)
        return facts.waylandDisplay.isEmpty()
                   ? QStringLiteral("no Wayland compositor is named (WAYLAND_DISPLAY is unset)")
                   : QStringLiteral("no Wayland compositor listens at WAYLAND_DISPLAY=\"%1\"")
                         .arg(facts.waylandDisplay);
    if (name == u"xcb" && !facts.xReachable)
        return facts.xDisplay.isEmpty()
                   ? QStringLiteral("no X display is named (DISPLAY is unset)")
                   : QStringLiteral("the X display DISPLAY=\"%1\" does not answer")
                         .arg(facts.xDisplay);
    return QString();
}

DisplayFacts DisplayFacts::FromProcess() {
    DisplayFacts facts;
    facts.requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    facts.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    facts.xDisplay = qEnvironmentVariable("DISPLAY");
    facts.installed = InstalledPlatformPlugins();
    // Only the displays that may be used are asked.
    const QStringList entries = facts.requested.split(u';', Qt::SkipEmptyParts);
    // A display is probed when its variable is set or when an entry asks for its platform. With
    // QT_QPA_PLATFORM=wayland and no WAYLAND_DISPLAY, the probe still runs and tries the default
    // socket.
    bool asksWayland = !facts.waylandDisplay.isEmpty(), asksX = !facts.xDisplay.isEmpty();
    for (const QString& entry : entries) {
        asksWayland = asksWayland || IsWayland(EntryName(entry));
        asksX = asksX || EntryName(entry) == u"xcb";
    }
    // The && skips the probe of a display that nobody asked for; its flag is then false, just as
    // for one that does not answer.
    facts.waylandReachable = asksWayland && WaylandDisplayReachable(facts.waylandDisplay);
    facts.xReachable = asksX && XDisplayReachable(facts.xDisplay);
    return facts;
}

// With "wayland;xcb" requested, no compositor listening and X answering, the result is "xcb", with
// the reason against Wayland in the note. When every requested entry fails, the search goes on
// with the session's own displays.
PlatformChoice ChoosePlatform(const DisplayFacts& facts, bool offscreenLast) {
    QStringList passedOver;
    // The user's own choice first, entry by entry, as Qt itself would try them.
    const QStringList entries = facts.requested.split(u';', Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const QString why = PlatformUnusableReason(facts, entry);
        if (why.isEmpty())
            return {entry.trimmed(), passedOver.join(QStringLiteral("; "))};
        passedOver
            << QStringLiteral("QT_QPA_PLATFORM=%1 cannot be used: %2").arg(entry.trimmed(), why);
    }

    struct Candidate {
        QString plugin;
        bool named; // the session names this display
    };
    std::vector<Candidate> candidates = {
        {QStringLiteral("wayland"), !facts.waylandDisplay.isEmpty()},
        {QStringLiteral("xcb"), !facts.xDisplay.isEmpty()}};
    // Offscreen has no display variable, so it counts as named and is tried whenever it is in the
    // list.
    if (offscreenLast)
        candidates.push_back({QStringLiteral("offscreen"), true});
    for (const Candidate& candidate : candidates) {
        // A display the session does not name is skipped without a word in the note.
        if (!candidate.named)
            continue;
        const QString why = PlatformUnusableReason(facts, candidate.plugin);
        if (why.isEmpty())
            return {candidate.plugin, passedOver.join(QStringLiteral("; "))};
        passedOver << why;
    }
    // Reached with an empty list only when nothing was requested, neither display is named and
    // offscreen was not allowed; the note must still say why there is no choice.
    if (passedOver.isEmpty())
        passedOver << QStringLiteral("neither WAYLAND_DISPLAY nor DISPLAY names a display");
    return {QString(), passedOver.join(QStringLiteral("; "))};
}

} // namespace platform
