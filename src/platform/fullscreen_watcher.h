#pragma once

#include <QObject>

#include <cstdint>

class QSocketNotifier;
struct xcb_connection_t;

namespace platform {

// Watches the X11 desktop for a full-screen application: the active window (EWMH
// _NET_ACTIVE_WINDOW of the root of the screen DISPLAY names) having _NET_WM_STATE_FULLSCREEN.
// isFullScreen() holds the state from construction on, and fullScreenChanged reports each later
// change; driven by X events, never by polling, and only the active window's are asked for.
// Without an X server nothing is ever full screen.
class FullScreenWatcher : public QObject {
    Q_OBJECT
public:
    explicit FullScreenWatcher(QObject* parent = nullptr);
    ~FullScreenWatcher() override;

    bool isFullScreen() const { return m_fullScreen; }

signals:
    void fullScreenChanged(bool fullScreen);

private:
    void readEvents();
    // Follows a change of `window`'s `property`; true when it may change the state.
    bool takePropertyChange(uint32_t window, uint32_t property);
    void watchActiveWindow();
    bool activeIsFullScreen();

    xcb_connection_t* m_connection = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    uint32_t m_root = 0;
    uint32_t m_active = 0;
    uint32_t m_netActiveWindow = 0;
    uint32_t m_netWmState = 0;
    uint32_t m_netWmStateFullscreen = 0;
    bool m_fullScreen = false;
};

} // namespace platform
