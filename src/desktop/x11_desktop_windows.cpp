/*
 * Walks the X window tree to find the windows that a desktop draws itself in. The search takes
 * each viewable child of the root, bottom of the stack first, and descends through frames until a
 * client window decides the matter: one of the desktop type is reported, another kind ends that
 * branch. The client gives the id and WM_CLASS, the top-level window the area. Windows can vanish
 * between one request and the next, so a missing reply counts as "not there" or leaves a field
 * empty, and the search goes on.
 */
#include "desktop/x11_desktop_windows.h"

#include "platform/xcb_reply.h"
#include "platform/xcb_screen.h"

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace desktop {
namespace {

// How deep below a top-level window a window manager's frame may hold its client.
constexpr int kFrameDepth = 3;

// XCB_ATOM_NONE stands for a name the server does not know, which no window can then carry.
struct Atoms {
    xcb_atom_t type = XCB_ATOM_NONE, desktop = XCB_ATOM_NONE, wmState = XCB_ATOM_NONE;
};

// The direct children, in the server's order from the bottom of the stack to the top. The ids are
// copied because the array lies inside the reply, which is gone on return. A window that no longer
// exists has no children.
std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t window) {
    const auto tree = platform::Reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return std::vector<xcb_window_t>(children,
                                     children + xcb_query_tree_children_length(tree.get()));
}

// Viewable is stricter than mapped: a mapped window under an unmapped parent does not count, nor
// does one that is gone.
bool Viewable(xcb_connection_t* c, xcb_window_t window) {
    const auto attributes = platform::Reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

enum class Kind { Desktop, OtherClient, NoClient };

// The window type decides where it is set; WM_STATE, which window managers put on the clients they
// manage, is asked for otherwise. A window with neither may be a frame, so the caller looks inside
// it.
Kind KindOf(xcb_connection_t* c, xcb_window_t window, const Atoms& atoms) {
    const auto type = platform::Reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, atoms.type, XCB_ATOM_ATOM, 0, 32), nullptr));
    if (type && type->format == 32 && xcb_get_property_value_length(type.get()) > 0) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(type.get()));
        // The length is in bytes and an atom takes four, so 8 bytes are two atoms. The request
        // above counts in four-byte units and so reads up to 32 atoms.
        const int count = xcb_get_property_value_length(type.get()) / 4;
        // A window may list several types in order of preference; the desktop type counts at any
        // place in the list.
        return std::find(values, values + count, atoms.desktop) != values + count
                   ? Kind::Desktop
                   : Kind::OtherClient;
    }
    if (atoms.wmState == XCB_ATOM_NONE)
        return Kind::NoClient;
    const auto state = platform::Reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, atoms.wmState, XCB_ATOM_ANY, 0, 1), nullptr));
    // A property that is not set comes back as a reply of type none, not as a failure, so the type
    // has to be tested too.
    return state && state->type != XCB_ATOM_NONE ? Kind::OtherClient : Kind::NoClient;
}

// The desktop client at or below `window` (a viewable top-level window or frame), or none.
xcb_window_t DesktopClient(xcb_connection_t* c, xcb_window_t window, const Atoms& atoms,
                           int depth) {
    switch (KindOf(c, window, atoms)) {
    case Kind::Desktop:
        return window;
    case Kind::OtherClient:
        // A client of another kind ends the search here: windows inside it are its own parts, not
        // clients.
        return XCB_NONE;
    case Kind::NoClient:
        break;
    }
    // The top-level window has depth 0, so windows down to depth 3 are examined and nothing below
    // them.
    if (depth == kFrameDepth)
        return XCB_NONE;
    for (const xcb_window_t child : Children(c, window)) {
        if (!Viewable(c, child))
            continue;
        if (const xcb_window_t found = DesktopClient(c, child, atoms, depth + 1))
            return found;
    }
    return XCB_NONE;
}

// Leaves both names empty when the property cannot be read.
void ReadClass(xcb_connection_t* c, xcb_window_t window, X11DesktopWindow& out) {
    const auto reply = platform::Reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
    if (!reply)
        return;
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    // WM_CLASS is two strings, each ended by a zero byte: "xfdesktop\0Xfdesktop\0" splits into the
    // two names and an empty third part. With one string alone and no zero byte, the class name
    // stays empty.
    const QList<QByteArray> parts = value.split('\0');
    out.instance = parts.size() > 0 ? QString::fromLocal8Bit(parts[0]) : QString();
    out.className = parts.size() > 1 ? QString::fromLocal8Bit(parts[1]) : QString();
}

} // namespace

QString X11DesktopWindow::Described() const {
    return QStringLiteral("WM_CLASS %1/%2").arg(instance, className);
}

std::vector<X11DesktopWindow> FindX11DesktopWindows(xcb_connection_t* c, uint32_t root) {
    Atoms atoms;
    atoms.type = platform::InternAtom(c, "_NET_WM_WINDOW_TYPE", true);
    atoms.desktop = platform::InternAtom(c, "_NET_WM_WINDOW_TYPE_DESKTOP", true);
    atoms.wmState = platform::InternAtom(c, "WM_STATE", true);
    // No window has ever been given the type when the server does not know its name.
    if (atoms.type == XCB_ATOM_NONE || atoms.desktop == XCB_ATOM_NONE)
        return {};
    std::vector<X11DesktopWindow> found;
    for (const xcb_window_t top : Children(c, root)) {
        if (!Viewable(c, top))
            continue;
        const xcb_window_t client = DesktopClient(c, top, atoms, 0);
        if (client == XCB_NONE)
            continue;
        X11DesktopWindow window;
        window.id = client;
        ReadClass(c, client, window);
        // The top-level window is measured, not the client: a framed client's position is relative
        // to its frame, while the area must be relative to the root. Without a reply the area
        // stays empty and the window is still listed.
        const auto geometry =
            platform::Reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
        if (geometry)
            window.area = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
        found.push_back(std::move(window));
    }
    return found;
}

// No display gives nullopt, a display without desktop windows an empty list, so callers can tell
// "unknown" from "none".
std::optional<std::vector<X11DesktopWindow>> FindX11DesktopWindows() {
    const platform::DisplayConnection display;
    if (!display.root())
        return std::nullopt;
    return FindX11DesktopWindows(display.get(), display.root());
}

bool HasDesktopWindowOf(const std::vector<X11DesktopWindow>& windows, const QString& instance) {
    return std::any_of(windows.begin(), windows.end(),
                       [&](const X11DesktopWindow& w) { return w.instance == instance; });
}

} // namespace desktop
