/*
 * Opens an X connection of its own, selects structure events for one window and turns them into Qt
 * signals. The constructor sets m_valid and creates the notifier only after the connection, the
 * event selection and the size query have all succeeded, so a watch that is not valid emits
 * nothing. After that, the notifier calls readEvents when the socket has data.
 */
#include "platform/x_window_watch.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

XWindowWatch::XWindowWatch(uint32_t window, QObject* parent) : QObject(parent), m_window(window) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    m_connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the pointer is kept and the destructor
    // still disconnects it.
    if (xcb_connection_has_error(m_connection))
        return;
    // Structure events first, then the size: a change between the two is not missed.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // The checked request waits for the server's verdict, so a window that does not exist is
    // noticed here.
    xcb_generic_error_t* error = xcb_request_check(
        m_connection,
        xcb_change_window_attributes_checked(m_connection, window, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        std::free(error);
        return;
    }
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    if (!geometry)
        return;
    m_size = QSize(geometry->width, geometry->height);
    std::free(geometry);
    m_valid = true;
    m_notifier =
        new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XWindowWatch::readEvents);
}

XWindowWatch::~XWindowWatch() {
    if (m_connection)
        xcb_disconnect(m_connection);
}

uint32_t XWindowWatch::DefaultRootWindow() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return 0;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    uint32_t root = 0;
    if (!xcb_connection_has_error(c)) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            root = it.data->root;
    }
    xcb_disconnect(c);
    return root;
}

void XWindowWatch::readEvents() {
    bool ended = false;
    // Only the last size of a batch is reported: 800x600, 810x600 and 820x600 read in one go give
    // a single resized(820x600).
    QSize size = m_size;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks events sent by another client; masking it off lets those match too.
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (configure->window == m_window)
                size = QSize(configure->width, configure->height);
        } else if (type == XCB_DESTROY_NOTIFY) {
            ended |= reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == m_window;
        }
        std::free(event);
    }
    if (ended || xcb_connection_has_error(m_connection)) {
        // A closed socket stays readable, so an enabled notifier would fire again and again.
        m_notifier->setEnabled(false);
        emit gone();
        return;
    }
    if (size != m_size) {
        m_size = size;
        emit resized(size);
    }
}

} // namespace platform
