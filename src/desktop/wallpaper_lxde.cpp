#include "desktop/wallpaper_lxde.h"

#include "desktop/desktop_program.h"
#include "desktop/pcmanfm_desktops.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace desktop {

WallpaperStatus LxdeWallpaper::SetWallpaperOptions(WallpaperStyle style) {
    m_style = style;
    return {};
}

bool LxdeWallpaper::TakesMonitorPictures() const {
    return !m_session.IsWayland() && CountPcmanfmDesktopWindows() > 1;
}

QStringList LxdeWallpaper::MonitorsReached(const QStringList& monitors) const {
    return m_monitorPictures.empty() ? monitors.mid(0, 1) : m_reached;
}

WallpaperStatus LxdeWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    // With a picture per monitor the first desktop takes its own monitor's through the
    // command line, and the later ones theirs through their files.
    const PcmanfmDesktops found =
        m_monitorPictures.empty() ? PcmanfmDesktops{} : FindPcmanfmDesktops(m_monitorPictures);
    const bool firstFound = !found.desktops.empty() && found.desktops.front().index == 0;
    const QString first = firstFound ? found.desktops.front().picture : m_imagePath;
    // The path is part of its option's own argument, so it cannot be taken for another option.
    const WallpaperStatus status = SetThroughDesktopProgram(
        m_session, {QStringLiteral("pcmanfm"), QStringLiteral("pcmanfm")},
        {QStringLiteral("--set-wallpaper=") + QFileInfo(first).absoluteFilePath(),
         m_style == WallpaperStyle::Span ? QStringLiteral("--wallpaper-mode=screen")
                                         : QStringLiteral("--wallpaper-mode=stretch")},
        m_timeoutMs);
    if (m_monitorPictures.empty() || !status.Ok())
        return status;
    const PcmanfmDesktopsResult later = ShowOnLaterDesktops(found);
    m_reached = QStringList{firstFound ? found.desktops.front().monitor
                                       : m_monitorPictures.front().monitor} +
                later.reached;
    if (!later.failure.isEmpty())
        return WallpaperStatus::Failure(-EIO, later.failure);
    return status;
}

QStringList PcmanfmDesktopEntries(const QString& profile, const QString& text) {
    QStringList lines;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        const QString key = line.section(u'=', 0, 0).trimmed();
        if (key == QStringLiteral("wallpaper") || key == QStringLiteral("wallpaper_mode") ||
            key == QStringLiteral("wallpaper0"))
            lines << QStringLiteral("%1 %2: %3.").arg(profile, key, line.section(u'=', 1));
    }
    return lines;
}

QStringList LxdeWallpaper::DumpState() const {
    const QString config = platform::GetSpecialFolderPath(platform::SpecialFolder::Config);
    if (config.isEmpty())
        return {};
    QStringList lines;
    const QDir profiles(config + QStringLiteral("/pcmanfm"));
    for (const QString& profile : profiles.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(profiles.filePath(profile));
        for (const QString& name :
             folder.entryList({QStringLiteral("desktop-items-*.conf")}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                lines << PcmanfmDesktopEntries(profile + u'/' + name.section(u'.', 0, 0),
                                               QString::fromUtf8(file.readAll()));
        }
    }
    return lines;
}

DesktopWay LxdeWay() {
    return {QStringLiteral("LXDE"),
            {QStringLiteral("lxde"), QStringLiteral("lxde-pi")},
            {},
            [](const DesktopSession& session) { return std::make_unique<LxdeWallpaper>(session); }};
}

} // namespace desktop
