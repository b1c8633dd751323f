#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <set>
#include <tuple>

class QSocketNotifier;
struct xcb_connection_t;

namespace desktop {

// Notices when a desktop that shows the wallpaper comes: a desktop program whose D-Bus name
// appears on the session bus (plasmashell, xfdesktop), sway when it reloads its configuration
// (which gives its outputs their configured backgrounds again), a swaybg of ours that ends
// unasked, Hyprland's hyprpaper when it starts or restarts, and on X11 a desktop window
// (_NET_WM_WINDOW_TYPE_DESKTOP: xfdesktop's, pcmanfm's, caja's, nemo-desktop's, ...) that is
// new or covers a new part of the screen, as after a restart or when a monitor's desktop
// appears after a hot-plug. Such a desktop shows its own default until it is handed our picture.
// Driven by the bus's and the X server's events, never by polling; what a burst of changes
// brings is reported once, after it settles.
class DesktopReturnWatch : public QObject {
    Q_OBJECT
public:
    explicit DesktopReturnWatch(QObject* parent = nullptr);
    ~DesktopReturnWatch() override;

signals:
    // A desktop has come that has not been handed the picture.
    void desktopAppeared();

private:
    // Each desktop window: its X id and where it lies (x, y, width, height).
    using Shown = std::set<std::tuple<uint32_t, int, int, int, int>>;
    // A desktop said it has come (its name, sway's reload, a swaybg's end, hyprpaper's start).
    void CameBack();
    void WatchBus();
    void WatchSway();
    void WatchSwaybgs();
    void WatchHyprpaper();
    void WatchX();
    void ReadXEvents();
    void ForgetGoneWindows();
    void Settled();
    Shown ShownWindows() const;

    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    QSocketNotifier* m_notifier = nullptr;
    Shown m_windows; // the desktop windows at the last look
    // Since the last report: a desktop's D-Bus name has appeared, sway has reloaded, a swaybg
    // of ours has ended unasked, or hyprpaper has started.
    bool m_cameBack = false;
    QTimer m_settle;
};

} // namespace desktop
