/*
 * Starts Xvfb, shows a window that claims to be full screen and active, and reads back what is on
 * the root window. The window client writes the window manager properties itself, so no window
 * manager has to run. Each property change ends in a round trip, so another client that looks
 * afterwards finds it in place. The root readers open a connection of their own for every call.
 */
#include "support/x_server.h"

#include "platform/xcb_reply.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace testsupport {
namespace {

constexpr int kStartMs = 30000; // an upper bound, for a machine with both cores busy

} // namespace

Xvfb::Xvfb(QSize size, int screens) {
    QStringList arguments;
    // Two screens of 1280 x 1024 give "-screen 0 1280x1024x24 -screen 1 1280x1024x24".
    for (int screen = 0; screen < screens; ++screen)
        arguments << QStringLiteral("-screen") << QString::number(screen)
                  << QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height());
    m_server.Start(QStringLiteral("Xvfb"),
                   arguments + QStringList{QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                   kStartMs);
}

FullScreenWindow::FullScreenWindow(const QString& display, bool fullScreen) {
    int screenNumber = 0;
    // The display name chooses the screen: ":5.1" sets screenNumber to 1, ":5" to 0. A failed
    // connect still returns an object, which the destructor has to release.
    m_connection = xcb_connect(display.toLatin1().constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    m_root = screen->root;
    m_window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0,
                      screen->width_in_pixels, screen->height_in_pixels, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(m_connection, m_window);
    if (fullScreen)
        EnterFullScreen();
    Activate();
    // Activate() has just waited for the server, so a connection lost on the way shows here. A
    // request the server merely rejected does not.
    m_shown = !xcb_connection_has_error(m_connection);
}

FullScreenWindow::~FullScreenWindow() {
    xcb_disconnect(m_connection); // the server destroys the window with its client
}

void FullScreenWindow::LeaveFullScreen() {
    // Replacing with zero elements empties the list, so every state goes, not just full screen.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, Atom("_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 0, nullptr);
    Sync();
}

void FullScreenWindow::EnterFullScreen() {
    // This too replaces the whole list: full screen becomes the window's single state.
    const uint32_t fullScreen = Atom("_NET_WM_STATE_FULLSCREEN");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, Atom("_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 1, &fullScreen);
    Sync();
}

void FullScreenWindow::Activate() {
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, Atom("_NET_ACTIVE_WINDOW"),
                        XCB_ATOM_WINDOW, 32, 1, &m_window);
    Sync();
}

uint32_t FullScreenWindow::Atom(const char* name) {
    return platform::InternAtom(m_connection, name, false);
}

// A round trip: every request sent before it has been carried out.
void FullScreenWindow::Sync() {
    // The server handles one client's requests in order, so the reply proves the earlier ones
    // done; what it says is not used. Asking for it also flushes the requests still buffered.
    platform::Reply(
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

QImage ReadDrawable(xcb_connection_t* c, uint32_t drawable, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A height of 1080 takes 16 bands of 64 rows and a last one of 56.
    for (int y = 0; y < height; y += 64) { // bands, to keep each reply small
        const int rows = std::min(64, height - y);
        const auto reply = platform::Reply(xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, 0, y, width, rows, ~0u),
            nullptr));
        // One failed band gives a null image, never a partly filled one.
        if (!reply)
            return QImage();
        const auto* data = xcb_get_image_data(reply.get());
        // Takes rows of 4 bytes a pixel without padding, as a 24-bit deep screen normally sends
        // them: at width 1280, row 2 of a band starts at byte 10240.
        for (int r = 0; r < rows; ++r)
            std::memcpy(image.scanLine(y + r), data + r * width * 4, width * 4);
    }
    return image;
}

// The pixmap id held by a root property, or 0 when the name is unknown, the property is missing or
// of another type, or its value is not exactly 4 bytes.
static uint32_t RootProperty(xcb_connection_t* c, xcb_window_t root, const char* name) {
    const xcb_atom_t atom = platform::InternAtom(c, name, true);
    if (atom == XCB_ATOM_NONE)
        return 0;
    const auto prop = platform::Reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom, XCB_ATOM_PIXMAP, 0, 1), nullptr));
    if (!prop || xcb_get_property_value_length(prop.get()) != 4)
        return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(prop.get()));
}

// Looks at the first screen only. Without a connection the result stays as default-constructed.
RootReadBack ReadRoot(const QString& display) {
    RootReadBack result;
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return result;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    result.rootPmap = RootProperty(c, screen->root, "_XROOTPMAP_ID");
    result.esetroot = RootProperty(c, screen->root, "ESETROOT_PMAP_ID");
    // The pixmap is read at the screen's size; if it is smaller, the server refuses the request
    // and the image is null.
    if (result.rootPmap != 0)
        result.pixmap =
            ReadDrawable(c, result.rootPmap, screen->width_in_pixels, screen->height_in_pixels);
    result.window =
        ReadDrawable(c, screen->root, screen->width_in_pixels, screen->height_in_pixels);
    xcb_disconnect(c);
    return result;
}

// Gives 0 both when the display cannot be reached and when no root pixmap is set.
uint32_t RootPixmap(const QString& display) {
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    uint32_t pixmap = 0;
    if (!xcb_connection_has_error(c))
        pixmap =
            RootProperty(c, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, "_XROOTPMAP_ID");
    xcb_disconnect(c);
    return pixmap;
}

} // namespace testsupport
