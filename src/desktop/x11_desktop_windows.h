#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

struct xcb_connection_t;

namespace desktop {

// A window that a desktop draws its wallpaper (and icons) in, below every other window: EWMH
// type _NET_WM_WINDOW_TYPE_DESKTOP. Where one shows, the root window's own picture does not.
struct X11DesktopWindow {
    QString instance;  // WM_CLASS's first string: "xfdesktop", "pcmanfm-qt"
    QString className; // its second: "Xfdesktop"
    QRect area;        // on the root window
    uint32_t id = 0;   // the desktop client window's X id

    // "WM_CLASS xfdesktop/Xfdesktop".
    QString Described() const;
};

// The desktop windows that show on `root`: top-level windows that are viewable, or the client
// window that a window manager's viewable frame holds, of the desktop type.
std::vector<X11DesktopWindow> FindX11DesktopWindows(xcb_connection_t* c, uint32_t root);

// The same on the display that DISPLAY names; nothing when there is no X display.
std::optional<std::vector<X11DesktopWindow>> FindX11DesktopWindows();

// Whether one of `windows` is `instance`'s (its WM_CLASS's first string).
bool HasDesktopWindowOf(const std::vector<X11DesktopWindow>& windows, const QString& instance);

} // namespace desktop
