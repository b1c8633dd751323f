/*
 * Reads from the X server what a desktop needs to name its monitors and workspaces. One connection
 * serves the whole reading: RandR gives the lit outputs with their places and, from version 1.5,
 * the monitors with their first outputs, while a root window property gives the workspace count.
 * Without a display or its screen the reading fails with a reason; other gaps merely leave lists
 * empty or fall back to a default. OutputOf later translates names using the map gathered here.
 */
#include "desktop/x11_monitors.h"

#include "platform/xcb_reply.h"
#include "platform/xcb_screen.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace desktop {
namespace {

// More workspaces than any window manager offers: a larger count is a broken property.
constexpr uint32_t kMaxWorkspaces = 64;

// The connected outputs that show a picture, in RandR's order, and where each lies.
struct Outputs {
    // An output is named here even when its place could not be read, so a name may be missing from
    // the areas.
    QStringList names;
    std::map<QString, QRect> areas;
};

Outputs ConnectedOutputs(xcb_connection_t* c, xcb_window_t root) {
    // This reply belongs to the connection's cache and must not be freed, so it is a plain
    // pointer, unlike the replies below.
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr == nullptr || !randr->present)
        return {};
    const auto resources = platform::Reply(xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, root), nullptr));
    if (!resources)
        return {};
    const xcb_randr_output_t* outputs =
        xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    // All requests go out before the first reply is awaited, so the outputs cost about one round
    // trip together rather than one each.
    std::vector<xcb_randr_get_output_info_cookie_t> cookies;
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp));
    Outputs found;
    for (const auto& cookie : cookies) {
        const auto info = platform::Reply(xcb_randr_get_output_info_reply(c, cookie, nullptr));
        // A connected output without a CRTC is switched off and shows no picture.
        if (!info || info->connection != XCB_RANDR_CONNECTION_CONNECTED || info->crtc == XCB_NONE)
            continue;
        // The name in the reply has no ending zero, so its length must be passed along.
        const QString name = QString::fromUtf8(
            reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
            xcb_randr_get_output_info_name_length(info.get()));
        found.names << name;
        const auto crtc = platform::Reply(xcb_randr_get_crtc_info_reply(
            c, xcb_randr_get_crtc_info(c, info->crtc, resources->config_timestamp), nullptr));
        if (crtc)
            found.areas[name] = QRect(crtc->x, crtc->y, crtc->width, crtc->height);
    }
    return found;
}

QString AtomName(xcb_connection_t* c, xcb_atom_t atom) {
    const auto name =
        platform::Reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    if (!name)
        return {};
    return QString::fromUtf8(xcb_get_atom_name_name(name.get()),
                             xcb_get_atom_name_name_length(name.get()));
}

QString OutputName(xcb_connection_t* c, xcb_randr_output_t output) {
    const auto info = platform::Reply(
        xcb_randr_get_output_info_reply(c, xcb_randr_get_output_info(c, output, 0), nullptr));
    if (!info)
        return {};
    return QString::fromUtf8(
        reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
        xcb_randr_get_output_info_name_length(info.get()));
}

// RandR 1.5's monitors, each with its first output; none on an older server.
std::map<QString, QString> MonitorOutputs(xcb_connection_t* c, xcb_window_t root) {
    std::map<QString, QString> outputs;
    // Version 1.4 gives an empty map; 1.5 and anything from 2.0 on pass. The monitor request below
    // does not exist in older versions.
    const auto version = platform::Reply(xcb_randr_query_version_reply(
        c, xcb_randr_query_version(c, XCB_RANDR_MAJOR_VERSION, XCB_RANDR_MINOR_VERSION), nullptr));
    if (!version || version->major_version < 1 ||
        (version->major_version == 1 && version->minor_version < 5))
        return outputs;
    // The true asks for active monitors alone.
    const auto monitors = platform::Reply(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, root, true), nullptr));
    if (!monitors)
        return outputs;
    // Each monitor record is followed by its own list of outputs, so records differ in size and
    // the iterator must do the stepping.
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const QString name = AtomName(c, it.data->name);
        // A monitor left out here is not lost: OutputOf returns its own name for it.
        if (name.isEmpty() || xcb_randr_monitor_info_outputs_length(it.data) < 1)
            continue;
        if (const QString output = OutputName(c, xcb_randr_monitor_info_outputs(it.data)[0]);
            !output.isEmpty())
            outputs[name] = output;
    }
    return outputs;
}

// Keeps the count from 1 to 64: a missing property or a 0 gives 1, and 200 gives 64, so callers
// can loop over it without a further check.
int Workspaces(xcb_connection_t* c, xcb_window_t root) {
    const uint32_t count =
        platform::CardinalProperty(c, root, "_NET_NUMBER_OF_DESKTOPS").value_or(1);
    return static_cast<int>(std::clamp<uint32_t>(count, 1, kMaxWorkspaces));
}

} // namespace

// With "left" mapped to "DP-1", "left" gives "DP-1", and a name not in the map comes back
// unchanged.
QString X11Monitors::OutputOf(const QString& monitor) const {
    const auto found = monitorOutputs.find(monitor);
    return found == monitorOutputs.end() ? monitor : found->second;
}

std::optional<X11Monitors> ReadX11Monitors(QString* error) {
    const platform::DisplayConnection display;
    if (!display.Connected()) {
        *error =
            QStringLiteral("No X display (DISPLAY=\"%1\").").arg(qEnvironmentVariable("DISPLAY"));
        return std::nullopt;
    }
    // The connection can succeed while the screen number is wrong, as with ":0.3" on a server with
    // one screen.
    if (!display.root()) {
        *error = QStringLiteral("The X display has no screen %1.").arg(display.screen());
        return std::nullopt;
    }
    xcb_connection_t* c = display.get();
    Outputs outputs = ConnectedOutputs(c, display.root());
    // The values follow the order of X11Monitors' members, so a member added or moved there must
    // be matched here.
    return X11Monitors{display.screen(), std::move(outputs.names), std::move(outputs.areas),
                       Workspaces(c, display.root()), MonitorOutputs(c, display.root())};
}

} // namespace desktop
