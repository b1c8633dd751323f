/*
 * Lists window titles by walking an X server's window tree: one connection is opened, the first
 * screen's root is searched two levels down, and each title found is added parent before child,
 * while windows that give no reply are passed over.
 */
#include "ui/window_titles.h"

#include "platform/xcb_reply.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace testsupport {
namespace {

QString Title(xcb_connection_t* c, xcb_window_t window) {
    // The length is counted in 32-bit units, so 256 reads at most 1024 bytes and a longer title is
    // cut.
    const auto reply = platform::Reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr));
    if (!reply)
        return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

void Collect(xcb_connection_t* c, xcb_window_t parent, int depth, QStringList& titles) {
    const auto tree = platform::Reply(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const QString title = Title(c, children[i]);
        if (!title.isEmpty())
            titles << title;
        // From a depth of 2 this visits the root's children and then theirs, where depth is 1 and
        // the search ends.
        if (depth > 1)
            Collect(c, children[i], depth - 1, titles);
    }
}

} // namespace

QStringList TopLevelWindowTitles(const QString& display) {
    QStringList titles;
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    // xcb_connect() returns an object even when it fails, so the error is asked for here, and the
    // connection is released below in both cases. On failure the list stays empty.
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        Collect(c, screen->root, 2, titles);
    }
    xcb_disconnect(c);
    return titles;
}

} // namespace testsupport
