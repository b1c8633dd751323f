#include "platform/fullscreen_watcher.h"

#include "platform/xcb_reply.h"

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

void WatchProperties(xcb_connection_t* c, uint32_t window) {
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

} // namespace

FullScreenWatcher::FullScreenWatcher(QObject* parent) : QObject(parent) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    m_connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_connection)) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    m_netActiveWindow = InternAtom(m_connection, "_NET_ACTIVE_WINDOW", false);
    m_netWmState = InternAtom(m_connection, "_NET_WM_STATE", false);
    m_netWmStateFullscreen = InternAtom(m_connection, "_NET_WM_STATE_FULLSCREEN", false);
    WatchProperties(m_connection, m_root);
    watchActiveWindow();
    xcb_flush(m_connection);
    m_notifier =
        new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FullScreenWatcher::readEvents);
    // Nobody can listen yet: the state at start is only kept, for isFullScreen().
    m_fullScreen = activeIsFullScreen();
}

FullScreenWatcher::~FullScreenWatcher() {
    if (m_connection)
        xcb_disconnect(m_connection);
}

void FullScreenWatcher::watchActiveWindow() {
    const auto active = ReadProperty(m_connection, m_root, m_netActiveWindow, XCB_ATOM_WINDOW);
    m_active = active.empty() ? 0 : active[0];
    if (m_active)
        WatchProperties(m_connection, m_active);
}

bool FullScreenWatcher::activeIsFullScreen() {
    if (!m_active)
        return false;
    const auto states = ReadProperty(m_connection, m_active, m_netWmState, XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), m_netWmStateFullscreen) != states.end();
}

void FullScreenWatcher::readEvents() {
    bool changed = false;
    while (const auto event = Reply(xcb_poll_for_event(m_connection))) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->window == m_root && notify->atom == m_netActiveWindow) {
                watchActiveWindow();
                changed = true;
            } else if (notify->window == m_active && notify->atom == m_netWmState) {
                changed = true;
            }
        }
    }
    if (xcb_connection_has_error(m_connection)) {
        m_notifier->setEnabled(false);
        return;
    }
    if (changed && activeIsFullScreen() != m_fullScreen) {
        m_fullScreen = !m_fullScreen;
        emit fullScreenChanged(m_fullScreen);
    }
    xcb_flush(m_connection);
}

} // namespace platform
