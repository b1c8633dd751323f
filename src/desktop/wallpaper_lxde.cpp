/*
 * Runs pcmanfm to set the picture and reads back what pcmanfm stored. SetWallpaperOptions only
 * keeps the style, and ApplyChanges turns it into the mode argument, so a style set after
 * ApplyChanges waits for the next call. DumpState does not use that state: it walks the profile
 * folders and passes each settings text to PcmanfmDesktopEntries.
 */
#include "desktop/wallpaper_lxde.h"

#include "desktop/desktop_program.h"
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

WallpaperStatus LxdeWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    // The path is part of its option's own argument, so it cannot be taken for another option.
    return SetThroughDesktopProgram(
        m_session, {QStringLiteral("pcmanfm"), QStringLiteral("pcmanfm")},
        {QStringLiteral("--set-wallpaper=") + QFileInfo(m_imagePath).absoluteFilePath(),
         m_style == WallpaperStyle::Span ? QStringLiteral("--wallpaper-mode=screen")
                                         : QStringLiteral("--wallpaper-mode=stretch")},
        m_timeoutMs);
}

// Only the first '=' splits key from value, so "wallpaper=/a=b.jpg" keeps the whole path
// "/a=b.jpg". Trimming also drops the '\r' of a CRLF file.
QStringList PcmanfmDesktopEntries(const QString& profile, const QString& text) {
    QStringList lines;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        const QString key = line.section(u'=', 0, 0).trimmed();
        if (key == QStringLiteral("wallpaper") || key == QStringLiteral("wallpaper_mode"))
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
    // A missing pcmanfm folder lists no profiles, and a profile whose file cannot be opened is
    // passed over, so the dump is then shorter or empty, not an error.
    for (const QString& profile : profiles.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(profiles.filePath(profile + QStringLiteral("/desktop-items-0.conf")));
        if (file.open(QIODevice::ReadOnly))
            lines << PcmanfmDesktopEntries(profile, QString::fromUtf8(file.readAll()));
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
