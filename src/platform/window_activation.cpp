/*
 * Un-minimises and raises a window, then asks for the keyboard focus by the route the running Qt
 * platform plugin offers. On xcb a client message to the window manager goes out ahead of Qt's own
 * request; on wayland the token must be in the environment before requestActivate() runs.
 */
#include "platform/window_activation.h"

#include "platform/xcb_reply.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace platform {
namespace {

// _NET_ACTIVE_WINDOW's source indication for a pager or task bar: a request made by the user.
constexpr uint32_t kSourcePager = 2;

void AskWindowManager(QWindow* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    const xcb_atom_t activeWindow = InternAtom(c, "_NET_ACTIVE_WINDOW", false);
    if (activeWindow == XCB_ATOM_NONE)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    // winId() creates the native window if there is none yet.
    event.window = xcb_window_t(window->winId());
    event.type = activeWindow;
    event.data.data32[0] = kSourcePager;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root window under the substructure masks, which is where a window manager
    // listens for such requests.
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // xcb only queues requests; unflushed, this one could wait in the buffer.
    xcb_flush(c);
}

} // namespace

void ActivateAsAsked(QWindow* window, const QByteArray& token) {
    if (!window)
        return;
    // Clears the one flag, so a maximised or full-screen window comes back as such.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->raise();
    if (QGuiApplication::platformName() == u"xcb")
        AskWindowManager(window);
    else if (!token.isEmpty() && QGuiApplication::platformName() == u"wayland")
        qputenv("XDG_ACTIVATION_TOKEN", token); // taken by the activation that follows
    window->requestActivate();
}

} // namespace platform
