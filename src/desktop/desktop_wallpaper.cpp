#include "desktop/desktop_wallpaper.h"

#include <QFileInfo>

#include <cerrno>

namespace desktop {

WallpaperStatus DesktopWallpaper::SetWallpaperOptions(WallpaperStyle) {
    return {}; // every backend stretches the picture over the screen
}

WallpaperStatus DesktopWallpaper::SetWallpaper(const QString& imagePath) {
    const QFileInfo info(imagePath);
    if (imagePath.isEmpty() || !info.isAbsolute())
        return WallpaperStatus::Failure(-EINVAL,
                                        QStringLiteral("The picture's path is not absolute."));
    if (!info.isFile() || !info.isReadable())
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("The picture %1 cannot be read.").arg(imagePath));
    m_imagePath = imagePath;
    return {};
}

} // namespace desktop
