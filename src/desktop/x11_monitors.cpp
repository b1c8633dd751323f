#include "desktop/x11_monitors.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace desktop {
namespace {

template <typename T> using ReplyPtr = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> ReplyPtr<T> Reply(T* reply) {
    return ReplyPtr<T>(reply, &std::free);
}

// More workspaces than any window manager offers: a larger count is a broken property.
constexpr uint32_t kMaxWorkspaces = 64;

QStringList ConnectedOutputs(xcb_connection_t* c, xcb_window_t root) {
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr == nullptr || !randr->present)
        return {};
    const auto resources = Reply(xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, root), nullptr));
    if (!resources)
        return {};
    const xcb_randr_output_t* outputs =
        xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    std::vector<xcb_randr_get_output_info_cookie_t> cookies;
    for (int i = 0; i < count; ++i)
        cookies.push_back(xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp));
    QStringList names;
    for (const auto& cookie : cookies) {
        const auto info = Reply(xcb_randr_get_output_info_reply(c, cookie, nullptr));
        if (!info || info->connection != XCB_RANDR_CONNECTION_CONNECTED || info->crtc == XCB_NONE)
            continue;
        names << QString::fromUtf8(
            reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
            xcb_randr_get_output_info_name_length(info.get()));
    }
    return names;
}

int Workspaces(xcb_connection_t* c, xcb_window_t root) {
    const char name[] = "_NET_NUMBER_OF_DESKTOPS";
    const auto atom = Reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, true, static_cast<uint16_t>(strlen(name)), name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return 1;
    const auto property = Reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, root, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 4)
        return 1;
    const uint32_t count = *static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
    return static_cast<int>(std::clamp<uint32_t>(count, 1, kMaxWorkspaces));
}

} // namespace

std::optional<X11Monitors> ReadX11Monitors(QString* error) {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    std::optional<X11Monitors> monitors;
    if (xcb_connection_has_error(c)) {
        *error =
            QStringLiteral("No X display (DISPLAY=\"%1\").").arg(qEnvironmentVariable("DISPLAY"));
    } else {
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (screens.data == nullptr) {
            *error = QStringLiteral("The X display has no screen %1.").arg(screenNumber);
        } else {
            monitors = X11Monitors{screenNumber, ConnectedOutputs(c, screens.data->root),
                                   Workspaces(c, screens.data->root)};
        }
    }
    xcb_disconnect(c);
    return monitors;
}

} // namespace desktop
