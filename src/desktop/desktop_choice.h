#pragma once

#include "desktop/desktop_session.h"
#include "desktop/desktop_way.h"

#include <memory>
#include <vector>

namespace desktop {

// Every way we know, in the order they are tried.
const std::vector<DesktopWay>& DesktopWays();

// The way of the desktop that runs: the first of the session's names (XDG_CURRENT_DESKTOP in
// its order, then XDG_SESSION_DESKTOP, then DESKTOP_SESSION) that a way knows, else the first
// way whose compositor's variable is set; nothing when no known desktop runs.
const DesktopWay* ChooseDesktopWay(const DesktopSession& session);

// The wallpaper object of the desktop that runs; nothing when no known desktop runs.
std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper(const DesktopSession& session);

// The lock screen picture of the desktop that runs; nothing when no known desktop runs or its
// lock screen has no picture of its own.
std::unique_ptr<LockScreenPicture> CreateLockScreenPicture(const DesktopSession& session);

// The fallback: the X11 root window's background pixmap on $DISPLAY.
std::unique_ptr<DesktopWallpaper> CreateRootWindowWallpaper(const DesktopSession& session);

} // namespace desktop
