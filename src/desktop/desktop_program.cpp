/*
 * Hands a picture to a desktop program's command line and judges whether it can show. On X11 the
 * desktop window is looked for before the tool runs; under Wayland that look is skipped and a
 * success is turned into an uncertain outcome afterwards.
 */
#include "desktop/desktop_program.h"

#include "desktop/x11_desktop_windows.h"

#include <cerrno>

namespace desktop {

WallpaperStatus SetThroughDesktopProgram(const DesktopSession& session,
                                         const DesktopProgram& desktop,
                                         const QStringList& arguments, int timeoutMs) {
    if (!session.IsWayland()) {
        const auto windows = FindX11DesktopWindows();
        if (!windows)
            return WallpaperStatus::Failure(-ENXIO, QStringLiteral("No X display (DISPLAY=\"%1\").")
                                                        .arg(qEnvironmentVariable("DISPLAY")));
        if (!HasDesktopWindowOf(*windows, desktop.windowInstance))
            return WallpaperStatus::Failure(
                -ESRCH, QStringLiteral("%1 shows no desktop window (none of type desktop has "
                                       "WM_CLASS %2), so its wallpaper would not show.")
                            .arg(desktop.program, desktop.windowInstance));
    }
    const WallpaperStatus status =
        ToolStatus(desktop.program, RunTool(desktop.program, arguments, timeoutMs), timeoutMs);
    // Only a success is changed here; any other status keeps its own code and reason. On X11 a
    // success stands, as the window was found above.
    if (status.Ok() && session.IsWayland())
        return WallpaperStatus::CannotTell(
            -ENOTSUP, QStringLiteral("%1 took the picture, but under Wayland nothing tells "
                                     "whether its desktop shows.")
                          .arg(desktop.program));
    return status;
}

} // namespace desktop
