/*
 * Sets the picture by running pcmanfm's command line and, where there are several desktop windows,
 * by ShowOnLaterDesktops for those the command does not reach. ApplyChanges records in
 * m_desktopPerMonitor, m_firstMonitor and m_laterReached what it achieved, and MonitorsReached
 * answers from that record, so it is meaningful only after ApplyChanges. The style must be set
 * before ApplyChanges as well. DumpState depends on none of this and reads the profiles' files.
 */
#include "desktop/wallpaper_lxde.h"

#include "desktop/desktop_program.h"
#include "desktop/pcmanfm_desktops.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace desktop {

// Only stores the style. ApplyChanges distinguishes Span from the rest: any other style is shown
// stretched.
WallpaperStatus LxdeWallpaper::SetWallpaperOptions(WallpaperStyle style) {
    m_style = style;
    return {};
}

// Counts the windows at each call, so the answer can change while the session runs.
bool LxdeWallpaper::TakesMonitorPictures() const {
    return !m_session.IsWayland() && CountPcmanfmDesktopWindows() > 1;
}

QStringList LxdeWallpaper::MonitorsReached(const QStringList& monitors) const {
    // This is also the answer before the first ApplyChanges, when the flag is still false.
    if (!m_desktopPerMonitor)
        return monitors; // one desktop window over the whole screen
    // Without an exact match the first desktop was given m_imagePath, so the first name in the
    // list stands for it. mid(0, 1) also copes with an empty list, where it yields no name.
    return (m_firstMonitor.isEmpty() ? monitors.mid(0, 1) : QStringList{m_firstMonitor}) +
           m_laterReached;
}

WallpaperStatus LxdeWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    // With a desktop window per monitor the first desktop takes its picture through the command
    // line, and the later ones theirs through their files. The whole desktop's picture is
    // spanned over the one window there is.
    const bool spanned = m_style == WallpaperStyle::Span;
    const PcmanfmDesktops found = m_session.IsWayland() || spanned
                                      ? PcmanfmDesktops{}
                                      : FindPcmanfmDesktops(m_monitorPictures, m_imagePath);
    // The command line sets desktop 0, but the list may start at a later one when desktop 0
    // matched no monitor. Index 1 in front, for example, means that its picture must not go to the
    // command, which then gets m_imagePath.
    const bool firstFound = !found.desktops.empty() && found.desktops.front().index == 0;
    // The path is part of its option's own argument, so it cannot be taken for another option.
    const WallpaperStatus status = SetThroughDesktopProgram(
        m_session, {QStringLiteral("pcmanfm"), QStringLiteral("pcmanfm")},
        {QStringLiteral("--set-wallpaper=") +
             QFileInfo(firstFound ? found.desktops.front().picture : m_imagePath)
                 .absoluteFilePath(),
         spanned ? QStringLiteral("--wallpaper-mode=screen")
                 : QStringLiteral("--wallpaper-mode=stretch")},
        m_timeoutMs);
    // The record is renewed even when the command failed, and the old m_laterReached is emptied,
    // so no result of an earlier call survives into this one.
    m_desktopPerMonitor = found.windows > 1;
    m_firstMonitor = firstFound ? found.desktops.front().monitor : QString();
    m_laterReached.clear();
    if (!status.Ok() || !m_desktopPerMonitor)
        return status;
    const PcmanfmDesktopsResult later = ShowOnLaterDesktops(found);
    // Kept before the failure check: the desktops that did take their pictures are still reported
    // by MonitorsReached when another one failed.
    m_laterReached = later.reached;
    if (!later.failure.isEmpty())
        return WallpaperStatus::Failure(-EIO, later.failure);
    return status;
}

// With the profile "LXDE/desktop-items-0", the line wallpaper=/a/b.png gives "LXDE/desktop-items-0
// wallpaper: /a/b.png.". The key is trimmed, so spaces before the '=' do not hide an entry.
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
        // The name up to its first dot labels the lines, so desktop-items-0.conf shows as
        // desktop-items-0. A file that cannot be opened is skipped and the others are still
        // listed.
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
