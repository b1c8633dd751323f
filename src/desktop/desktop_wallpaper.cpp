/*
 * Checks pictures and remembers them for the backends' ApplyChanges. Both setters store only after
 * their checks have passed, so a refused call leaves the earlier choice in place, and the last
 * accepted one decides between a single picture and one per monitor.
 */
#include "desktop/desktop_wallpaper.h"

#include <QFileInfo>

#include <cerrno>

namespace desktop {

WallpaperStatus DesktopWallpaper::SetWallpaperOptions(WallpaperStyle) {
    return {}; // every backend stretches the picture over the screen
}

namespace {

WallpaperStatus CheckPicture(const QString& imagePath) {
    const QFileInfo info(imagePath);
    if (imagePath.isEmpty() || !info.isAbsolute())
        return WallpaperStatus::Failure(-EINVAL,
                                        QStringLiteral("The picture's path is not absolute."));
    if (!info.isFile() || !info.isReadable())
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("The picture %1 cannot be read.").arg(imagePath));
    return {};
}

} // namespace

WallpaperStatus DesktopWallpaper::SetWallpaper(const QString& imagePath) {
    if (WallpaperStatus status = CheckPicture(imagePath); !status.Ok())
        return status;
    m_imagePath = imagePath;
    // A non-empty list would outrank m_imagePath, so the pictures of an earlier
    // SetMonitorWallpapers have to go.
    m_monitorPictures.clear();
    return {};
}

WallpaperStatus
DesktopWallpaper::SetMonitorWallpapers(const std::vector<MonitorPicture>& pictures) {
    if (!TakesMonitorPictures() || pictures.empty())
        return WallpaperStatus::Failure(
            -ENOTSUP, QStringLiteral("%1 takes one picture for every monitor.").arg(Name()));
    for (const MonitorPicture& picture : pictures) {
        if (WallpaperStatus status = CheckPicture(picture.path); !status.Ok())
            return status;
    }
    m_monitorPictures = pictures;
    // For a.png and b.png, m_imagePath becomes a.png; the empty() test above is what makes front()
    // valid.
    m_imagePath = pictures.front().path;
    return {};
}

} // namespace desktop
