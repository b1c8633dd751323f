#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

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

} // namespace platform
