#include "platform/fullscreen_watcher.h"

#include "platform/xcb_reply.h"
#include "platform/xcb_screen.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Reads a property of 32-bit items; empty when it is missing.
std::vector<uint32_t> ReadProperty(xcb_connection_t* c, uint32_t window, uint32_t property,
                                   uint32_t type) {
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, 1024);
    const auto reply = Reply(xcb_get_property_reply(c, cookie, nullptr));
    std::vector<uint32_t> items;
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        items.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }
    return items;
}

// Property changes of `window` come to this connection from now on, or (false) no longer.
void WatchProperties(xcb_connection_t* c, uint32_t window, bool watch) {
    const uint32_t mask = watch ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

} // namespace

FullScreenWatcher::FullScreenWatcher(QObject* parent) : QObject(parent) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection) ||
        (m_root = platform::RootOfScreen(m_connection, screenNumber)) == 0) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    m_netActiveWindow = InternAtom(m_connection, "_NET_ACTIVE_WINDOW", false);
    m_netWmState = InternAtom(m_connection, "_NET_WM_STATE", false);
    m_netWmStateFullscreen = InternAtom(m_connection, "_NET_WM_STATE_FULLSCREEN", false);
    WatchProperties(m_connection, m_root, true);
    watchActiveWindow();
    xcb_flush(m_connection);
    m_notifier =
        new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FullScreenWatcher::readEvents);
    // Nobody can listen yet: the state at start is only kept, for isFullScreen().
    m_fullScreen = activeIsFullScreen();
    // Events that came with the replies above are in xcb's queue, where the socket notifier
    // never sees them.
    readEvents();
}

FullScreenWatcher::~FullScreenWatcher() {
    if (m_connection)
        xcb_disconnect(m_connection);
}

void FullScreenWatcher::watchActiveWindow() {
    const auto active = ReadProperty(m_connection, m_root, m_netActiveWindow, XCB_ATOM_WINDOW);
    const uint32_t now = active.empty() ? 0 : active[0];
    if (now == m_active)
        return;
    // The window active before is of no more interest (a window that is gone makes the server
    // answer with an error event, which readEvents passes over).
    if (m_active && m_active != m_root)
        WatchProperties(m_connection, m_active, false);
    m_active = now;
    if (m_active && m_active != m_root)
        WatchProperties(m_connection, m_active, true);
}

bool FullScreenWatcher::activeIsFullScreen() {
    if (!m_active)
        return false;
    const auto states = ReadProperty(m_connection, m_active, m_netWmState, XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), m_netWmStateFullscreen) != states.end();
}

bool FullScreenWatcher::takePropertyChange(uint32_t window, uint32_t property) {
    if (window == m_root && property == m_netActiveWindow) {
        watchActiveWindow();
        return true;
    }
    return window == m_active && property == m_netWmState;
}

void FullScreenWatcher::readEvents() {
    // The round trips that follow a change let xcb read newer events into its queue, with the
    // socket already drained: the queue is read again until a pass brings no change.
    for (;;) {
        bool changed = false;
        while (const auto event = Reply(xcb_poll_for_event(m_connection))) {
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto* notify =
                    reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                changed |= takePropertyChange(notify->window, notify->atom);
            }
        }
        if (xcb_connection_has_error(m_connection)) {
            m_notifier->setEnabled(false);
            return;
        }
        if (!changed)
            break;
        if (activeIsFullScreen() != m_fullScreen) {
            m_fullScreen = !m_fullScreen;
            emit fullScreenChanged(m_fullScreen);
        }
    }
    xcb_flush(m_connection);
}

} // namespace platform
