/*
 * Sets the picture by running pcmanfm-qt and reads the stored wallpaper entries back from its
 * settings files. ApplyChanges passes an absolute path and a fixed stretch mode, while DumpState
 * reads the files directly and needs no running desktop.
 */
#include "desktop/wallpaper_lxqt.h"

#include "desktop/desktop_program.h"
#include "platform/user_folders.h"

#include <QFileInfo>
#include <QSettings>

#include <cerrno>

namespace desktop {

WallpaperStatus LxqtWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    // An absolute path never starts with '-', so it cannot be taken for an option.
    return SetThroughDesktopProgram(
        m_session, {QStringLiteral("pcmanfm-qt"), QStringLiteral("pcmanfm-qt")},
        {QStringLiteral("--set-wallpaper"), QFileInfo(m_imagePath).absoluteFilePath(),
         QStringLiteral("--wallpaper-mode"), QStringLiteral("stretch")},
        m_timeoutMs);
}

QStringList LxqtWallpaper::DumpState() const {
    const QString config = platform::GetSpecialFolderPath(platform::SpecialFolder::Config);
    if (config.isEmpty())
        return {};
    QStringList lines;
    for (const QString& profile : {QStringLiteral("lxqt"), QStringLiteral("default")}) {
        const QString path = config + QStringLiteral("/pcmanfm-qt/%1/settings.conf").arg(profile);
        // QSettings opens a missing file without complaint and gives empty values, so without this
        // test an absent profile would be listed with blank entries.
        if (!QFileInfo::exists(path))
            continue;
        // In the INI format the part before the slash is the section, so "Desktop/Wallpaper" is
        // the Wallpaper key under [Desktop]. A key that is not there prints as empty text.
        const QSettings settings(path, QSettings::IniFormat);
        for (const QString& key : {QStringLiteral("Wallpaper"), QStringLiteral("WallpaperMode")})
            lines << QStringLiteral("%1 %2: %3.")
                         .arg(profile, key,
                              settings.value(QStringLiteral("Desktop/") + key).toString());
    }
    return lines;
}

DesktopWay LxqtWay() {
    return {QStringLiteral("LXQt"),
            {QStringLiteral("lxqt")},
            {},
            [](const DesktopSession& session) { return std::make_unique<LxqtWallpaper>(session); }};
}

} // namespace desktop
