#pragma once

#include "desktop/desktop_wallpaper.h"
#include "desktop/wallpaper_pictures.h"
#include "desktop/wallpaper_result.h"

#include <QString>

#include <functional>
#include <memory>

class CVOSettings;

namespace desktop {

// Where the backends come from; tests hand in their own.
struct WallpaperBackends {
    // The desktop as the session names it, for the result.
    QString desktopName;
    // The running desktop's own setting; may give nothing (no known desktop).
    std::function<std::unique_ptr<desktop::DesktopWallpaper>()> preferred;
    // The X11 root window.
    std::function<std::unique_ptr<desktop::DesktopWallpaper>()> fallback;

    // The desktop that the session's variables name or that runs, and the root window.
    static WallpaperBackends FromProcess();
};

// ApplyWallpaper with the given backends.
WallpaperResult ApplyWallpaper(const WallpaperPictures& pictures, const CVOSettings& settings,
                               const WallpaperBackends& backends);
// The same for one picture on every monitor.
WallpaperResult ApplyWallpaper(const QString& path, const CVOSettings& settings,
                               const WallpaperBackends& backends);

// The folder of the per-render wallpaper files: "Wallpapers" in the per-user data folder.
QString WallpaperFilesFolder();

} // namespace desktop

// Makes the pictures a live render has just written the desktop wallpaper and reports every
// step in the diagnostic log; the result says whether it shows. One picture is stretched over
// each monitor; with pictures per monitor, a desktop that takes them gets each monitor's, any
// other the whole desktop's picture, spanned. The desktop gets a fresh file name for each
// picture, never one used before; the rendered files themselves are left as they are. Once the
// pictures show, those handed over before them go (never a later one: several updaters may run
// at once, and each waits for the others' wallpaper steps). The running desktop's own setting
// is preferred; the X11 root window serves when there is no known desktop or the desktop
// refused the picture. A desktop that did not answer keeps the picture it was given until a
// later one shows.
desktop::WallpaperResult ApplyWallpaper(const desktop::WallpaperPictures& pictures,
                                        const CVOSettings& settings);

// Writes the desktop dump when logging is on: "Begin <facility> Dump", the desktop's wallpaper
// settings, "End <facility> Dump", then the same for the X11 root window's published pixmap.
void DumpDesktopState(const desktop::DesktopWallpaper& desktop, const CVOSettings& settings);
// The same with a root window of the caller's choosing (nothing: no root window section).
void DumpDesktopState(const desktop::DesktopWallpaper& desktop,
                      const desktop::DesktopWallpaper* rootWindow, const CVOSettings& settings);
