#pragma once

#include "platform/desktop_wallpaper.h"

#include <QString>

#include <functional>
#include <memory>

class CVOSettings;

namespace render {

// Where the backends come from; tests hand in their own.
struct WallpaperBackends {
    // The running desktop's own setting; may give nothing (no known desktop).
    std::function<std::unique_ptr<platform::DesktopWallpaper>()> preferred;
    // The X11 root window.
    std::function<std::unique_ptr<platform::DesktopWallpaper>()> fallback;

    // The desktop named by XDG_CURRENT_DESKTOP, DESKTOP_SESSION or SWAYSOCK, and the root window.
    static WallpaperBackends FromProcess();
};

// ApplyWallpaper with the given backends.
void ApplyWallpaper(const QString& path, const CVOSettings& settings,
                    const WallpaperBackends& backends);

// The folder of the per-render wallpaper files: "Wallpapers" in the per-user data folder.
QString WallpaperFilesFolder();

} // namespace render

// Makes the picture at `path` (the file a live render has just written) the desktop wallpaper,
// stretched over the screen, and reports every step only in the diagnostic log. The desktop
// gets a fresh file name for each picture; `path` itself is left as it is. The running
// desktop's own setting is preferred; the X11 root window serves when there is no known
// desktop or the desktop refused the picture.
void ApplyWallpaper(const QString& path, const CVOSettings& settings);

// Writes the desktop dump when logging is on: "Begin <facility> Dump", the desktop's wallpaper
// settings, "End <facility> Dump", then the same for the X11 root window's published pixmap.
void DumpDesktopState(const platform::DesktopWallpaper& desktop, const CVOSettings& settings);
// The same with a root window of the caller's choosing (nothing: no root window section).
void DumpDesktopState(const platform::DesktopWallpaper& desktop,
                      const platform::DesktopWallpaper* rootWindow, const CVOSettings& settings);
