#pragma once

#include "desktop/desktop_session.h"
#include "desktop/desktop_wallpaper.h"
#include "desktop/tool_command.h"

#include <QString>
#include <QStringList>

namespace desktop {

// A desktop whose wallpaper is set by its desktop program's own command line, which hands the
// picture to the running desktop and ends.
struct DesktopProgram {
    QString program;        // "pcmanfm-qt"
    QString windowInstance; // the first string of its desktop window's WM_CLASS
};

// Runs `arguments` through the program. On X11 the picture shows only where the program's
// desktop window does: without one the program is not run and the step fails (the root window
// is then what the screen shows). Under Wayland nothing tells whether its desktop shows, so a
// program that took the picture leaves the step uncertain.
WallpaperStatus SetThroughDesktopProgram(const DesktopSession& session,
                                         const DesktopProgram& desktop,
                                         const QStringList& arguments,
                                         int timeoutMs = kToolTimeoutMs);

} // namespace desktop
