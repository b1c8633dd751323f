#pragma once

#include "support/display_fd_server.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

namespace testsupport {

// Xvfb with 24-bit screens (one of 1280 × 1024 unless told), started as DisplayFdServer starts
// a server.
class Xvfb {
public:
    explicit Xvfb(QSize size = QSize(1280, 1024), int screens = 1);

    // ":N", or empty when it did not start.
    QString display() const { return m_server.display(); }

private:
    DisplayFdServer m_server;
};

// A window that the EWMH properties show as the active application, the way a window manager
// marks one: the root's _NET_ACTIVE_WINDOW naming it, and (while full screen)
// _NET_WM_STATE_FULLSCREEN in its _NET_WM_STATE. It covers the screen that `display` names
// (":N.1" is the second screen) and lives as long as the object.
class FullScreenWindow {
public:
    explicit FullScreenWindow(const QString& display, bool fullScreen = true);
    ~FullScreenWindow();
    FullScreenWindow(const FullScreenWindow&) = delete;
    FullScreenWindow& operator=(const FullScreenWindow&) = delete;

    // True once the server has the window and both properties.
    bool isShown() const { return m_shown; }
    // Leaves full screen: its _NET_WM_STATE no longer holds the full-screen state.
    void LeaveFullScreen();
    // Becomes full screen.
    void EnterFullScreen();
    // Becomes the active window of its screen.
    void Activate();

private:
    uint32_t Atom(const char* name);
    void Sync();

    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    uint32_t m_window = 0;
    bool m_shown = false;
};

// What the X server shows: the published root pixmap and the root window's own pixels.
struct RootReadBack {
    QImage pixmap;
    QImage window;
    uint32_t rootPmap = 0, esetroot = 0, background = 0;
};
RootReadBack ReadRoot(const QString& display);

// The pixmap the display's root names in _XROOTPMAP_ID (where a desktop publishes the
// background it has drawn), or 0; without reading its pixels.
uint32_t RootPixmap(const QString& display);

// The pixels of a window or pixmap of a 24-bit screen, as RGB32.
QImage ReadDrawable(xcb_connection_t* c, uint32_t drawable, int width, int height);

} // namespace testsupport
