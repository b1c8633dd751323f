#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace platform {

// An xcb reply, freed with the object.
template <typename T> using ReplyPtr = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> ReplyPtr<T> Reply(T* reply) {
    return ReplyPtr<T>(reply, &std::free);
}

// The atom of `name`; none when it cannot be had (or, with `onlyIfExists`, when the server has
// not made it yet).
inline xcb_atom_t InternAtom(xcb_connection_t* c, const char* name, bool onlyIfExists) {
    const auto reply = Reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExists, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The first CARDINAL of `window`'s property `name`; nothing when it has none.
inline std::optional<uint32_t> CardinalProperty(xcb_connection_t* c, xcb_window_t window,
                                                const char* name) {
    const xcb_atom_t atom = InternAtom(c, name, true);
    if (atom == XCB_ATOM_NONE)
        return std::nullopt;
    const auto reply = Reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

} // namespace platform
