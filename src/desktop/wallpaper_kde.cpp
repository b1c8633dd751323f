/*
 * Gives Plasma's desktops their picture by having plasmashell run a generated JavaScript program.
 * KdeWallpaper::ApplyChanges gathers the pictures, PlasmaWallpaperScript writes them into the
 * script as a table, and the script itself picks a row for each desktop by comparing rectangles,
 * so the matching happens inside plasmashell and not here. Paths enter the script through
 * JavaScriptStringLiteral. DumpState takes a separate route: it reads Plasma's configuration file
 * and lets PlasmaWallpaperEntries filter the text.
 */
#include "desktop/wallpaper_kde.h"

#include "desktop/lock_screen_kde.h"
#include "desktop/split_output_pictures.h"
#include "desktop/x11_monitors.h"
#include "platform/user_folders.h"

#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>

namespace desktop {
namespace {

// QtQuick's Image.Stretch, the fill mode of the org.kde.image wallpaper.
constexpr int kFillModeStretch = 0;

} // namespace

QString JavaScriptStringLiteral(const QString& text) {
    QString literal = QStringLiteral("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                           (u >= u'0' && u <= u'9') || u == u' ' || u == u'/' || u == u'.' ||
                           u == u'-' || u == u'_' || u == u':';
        if (plain)
            literal += c;
        else
            literal += QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QChar(u'0'));
    }
    return literal + u'"';
}

// Without monitors the table has one row with an empty rectangle. No point satisfies x >= 0 and x
// < 0 + 0, so the script falls through to pictures[0][4], the one picture. The same fallback is
// why the order of `monitors` matters: its first entry serves screens that match nothing.
QString PlasmaWallpaperScript(const QString& imagePath,
                              const std::vector<MonitorPicture>& monitors) {
    // [x, y, width, height, picture URL] per monitor; the one picture has no rectangle.
    const std::vector<MonitorPicture> entries =
        monitors.empty() ? std::vector<MonitorPicture>{{{}, QRect(0, 0, 0, 0), imagePath}}
                         : monitors;
    QStringList pictures;
    for (const MonitorPicture& monitor : entries)
        pictures << QStringLiteral("    [%1, %2, %3, %4, %5]")
                        .arg(monitor.geometry.x())
                        .arg(monitor.geometry.y())
                        .arg(monitor.geometry.width())
                        .arg(monitor.geometry.height())
                        .arg(JavaScriptStringLiteral(QUrl::fromLocalFile(monitor.path).toString()));
    // The exact rectangle has to win over the middle point. Take an output of 3840x1080 at 0,0
    // split into two monitors 1920 wide: its middle, x = 1920, lies in the second monitor, yet the
    // row with the output's own rectangle is the right one, even though it comes later in the
    // table. Hence `own` and `at` are collected over the whole loop and compared afterwards. Both
    // placeholders are filled by one arg call, so text put in for %1 is not searched for %2.
    return QStringLiteral(
               "var pictures = [\n%1\n];\n"
               "var all = desktops();\n"
               "for (var i = 0; i < all.length; i++) {\n"
               "    var d = all[i];\n"
               "    var image = pictures[0][4];\n"
               "    var s = screenGeometry(d.screen);\n"
               "    if (s) {\n"
               "        var x = s.x + s.width / 2, y = s.y + s.height / 2, own = null, at = null;\n"
               "        for (var j = 0; j < pictures.length; j++) {\n"
               "            var p = pictures[j];\n"
               "            if (own === null && p[0] == s.x && p[1] == s.y && p[2] == s.width &&\n"
               "                p[3] == s.height)\n"
               "                own = p[4];\n"
               "            if (at === null && x >= p[0] && x < p[0] + p[2] && y >= p[1] &&\n"
               "                y < p[1] + p[3])\n"
               "                at = p[4];\n"
               "        }\n"
               "        image = own !== null ? own : at !== null ? at : image;\n"
               "    }\n"
               "    d.wallpaperPlugin = \"org.kde.image\";\n"
               "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
               "    d.writeConfig(\"Image\", image);\n"
               "    d.writeConfig(\"FillMode\", %2);\n"
               "}\n")
        .arg(pictures.join(QStringLiteral(",\n")), QString::number(kFillModeStretch));
}

QStringList PlasmaWallpaperEntries(const QString& appletsrc) {
    QStringList lines;
    bool inImageGroup = false;
    QString group;
    for (const QString& raw : appletsrc.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            group = line;
            // Only the end of the header is compared, since the groups before it differ from one
            // desktop to the next.
            inImageGroup = line.endsWith(QStringLiteral("[Wallpaper][org.kde.image][General]"));
            continue;
        }
        if (!inImageGroup)
            continue;
        // The value is everything after the first '=', so a path that contains '=' itself stays
        // whole.
        if (line.startsWith(QStringLiteral("Image=")) ||
            line.startsWith(QStringLiteral("FillMode=")))
            lines << QStringLiteral("%1 %2: %3.")
                         .arg(group, line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return lines;
}

WallpaperStatus KdeWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
        QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    // A copy, because the pictures of split outputs are appended while m_monitorPictures is still
    // the input for making them. They go last, which keeps the first monitor's picture as the
    // script's fallback.
    std::vector<MonitorPicture> pictures = m_monitorPictures;
    if (m_onX && !pictures.empty()) {
        QString noX;
        // When X cannot be read, the reason is dropped and the script goes out with the monitors'
        // pictures alone. The split pictures are given the folder of the first monitor's picture.
        if (const std::optional<X11Monitors> screen = ReadX11Monitors(&noX)) {
            for (MonitorPicture& split :
                 SplitOutputPictures(m_monitorPictures, screen->outputAreas,
                                     QFileInfo(m_monitorPictures.front().path).path()))
                pictures.push_back(std::move(split));
        }
    }
    call << PlasmaWallpaperScript(m_imagePath, pictures);
    // plasmashell answers a script that failed with an error reply carrying its message. One
    // that answers late still runs the script: that is no refusal.
    const QDBusMessage reply = m_bus.Call(call);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return DesktopBusFailure(reply);
    return {};
}

QStringList KdeWallpaper::DumpState() const {
    const QString config = platform::GetSpecialFolderPath(platform::SpecialFolder::Config);
    QFile file(config + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc"));
    // An empty folder would turn the path into one directly under the root, so it counts as
    // nothing to dump, just like a file that cannot be opened.
    if (config.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return PlasmaWallpaperEntries(QString::fromUtf8(file.readAll()));
}

DesktopWay KdeWay() {
    return {QStringLiteral("KDE Plasma"),
            {QStringLiteral("kde"), QStringLiteral("plasma"), QStringLiteral("plasmawayland"),
             QStringLiteral("plasmax11")},
            {},
            [](const DesktopSession& session) {
                // Whatever is not Wayland counts as X here, which turns on the search for split
                // outputs.
                return std::make_unique<KdeWallpaper>(kDesktopBusTimeoutMs, !session.IsWayland());
            },
            CreateKdeLockScreen};
}

} // namespace desktop
