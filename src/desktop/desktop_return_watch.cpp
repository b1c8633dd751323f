#include "desktop/desktop_return_watch.h"

#include "desktop/hyprpaper_starts.h"
#include "desktop/sway_reloads.h"
#include "desktop/swaybg_ends.h"
#include "desktop/x11_desktop_windows.h"
#include "platform/xcb_screen.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace desktop {
namespace {

// How long the desktop's windows and names must be left alone before their change counts: a
// desktop that starts maps, moves and resizes its windows within a few hundred milliseconds.
constexpr int kSettleMs = 300;

// The session bus names that desktop programs showing the wallpaper take once they are up.
const QStringList& DesktopBusNames() {
    static const QStringList names = {
        QStringLiteral("org.kde.plasmashell"),
        QStringLiteral("org.xfce.xfdesktop"),
    };
    return names;
}

} // namespace

DesktopReturnWatch::DesktopReturnWatch(QObject* parent) : QObject(parent) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DesktopReturnWatch::Settled);
    WatchBus();
    WatchX();
    WatchSway();
    WatchSwaybgs();
    WatchHyprpaper();
}

DesktopReturnWatch::~DesktopReturnWatch() {
    if (m_connection)
        xcb_disconnect(m_connection);
}

void DesktopReturnWatch::WatchBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* watcher = new QDBusServiceWatcher(this);
    watcher->setConnection(bus);
    watcher->setWatchMode(QDBusServiceWatcher::WatchForRegistration);
    watcher->setWatchedServices(DesktopBusNames());
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &DesktopReturnWatch::CameBack);
}

void DesktopReturnWatch::CameBack() {
    m_cameBack = true;
    m_settle.start();
}

void DesktopReturnWatch::WatchSway() {
    const QString socket = qEnvironmentVariable("SWAYSOCK");
    if (socket.isEmpty())
        return;
    auto* reloads = new SwayReloads(socket, this);
    connect(reloads, &SwayReloads::reloaded, this, &DesktopReturnWatch::CameBack);
}

void DesktopReturnWatch::WatchSwaybgs() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    auto* ends = new SwaybgEnds(this);
    connect(ends, &SwaybgEnds::endedUnasked, this, &DesktopReturnWatch::CameBack);
}

void DesktopReturnWatch::WatchHyprpaper() {
    auto* starts = new HyprpaperStarts(qEnvironmentVariable("HYPRLAND_INSTANCE_SIGNATURE"),
                                       qEnvironmentVariable("XDG_RUNTIME_DIR"), this);
    connect(starts, &HyprpaperStarts::started, this, &DesktopReturnWatch::CameBack);
}

void DesktopReturnWatch::WatchX() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection) ||
        (m_root = platform::RootOfScreen(m_connection, screenNumber)) == 0) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    // Events first, then the windows as they are: a window that comes between is not missed.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_windows = ShownWindows();
    m_notifier =
        new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DesktopReturnWatch::ReadXEvents);
    ReadXEvents(); // what came with the replies above waits in xcb's queue
}

DesktopReturnWatch::Shown DesktopReturnWatch::ShownWindows() const {
    Shown shown;
    for (const X11DesktopWindow& window : FindX11DesktopWindows(m_connection, m_root))
        shown.insert({window.id, window.area.x(), window.area.y(), window.area.width(),
                      window.area.height()});
    return shown;
}

void DesktopReturnWatch::ReadXEvents() {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        switch (event->response_type & 0x7F) {
        case XCB_MAP_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_REPARENT_NOTIFY:
            changed = true;
            break;
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY:
            // A desktop window that goes is forgotten at once: a restarted desktop's new window
            // may come back under the same X id.
            ForgetGoneWindows();
            break;
        default:
            break;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        m_notifier->setEnabled(false);
        return;
    }
    if (changed)
        m_settle.start();
}

void DesktopReturnWatch::ForgetGoneWindows() {
    if (m_windows.empty())
        return;
    const Shown now = ShownWindows();
    for (auto window = m_windows.begin(); window != m_windows.end();)
        window = now.count(*window) ? std::next(window) : m_windows.erase(window);
}

void DesktopReturnWatch::Settled() {
    bool appeared = std::exchange(m_cameBack, false);
    if (m_connection) {
        Shown now = ShownWindows();
        // The look at the windows is a round trip: what came meanwhile waits in xcb's queue.
        ReadXEvents();
        appeared |= std::any_of(now.begin(), now.end(),
                                [&](const auto& window) { return m_windows.count(window) == 0; });
        m_windows = std::move(now);
    }
    if (appeared)
        emit desktopAppeared();
}

} // namespace desktop
