#pragma once

#include <xcb/xcb.h>

#include <cstdint>

namespace platform {

// The root window of screen `screenNumber` of the connection (as xcb_connect gives it for
// DISPLAY's ":N.S"); 0 when the server has no such screen.
inline uint32_t RootOfScreen(xcb_connection_t* c, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    return screens.rem ? screens.data->root : 0;
}

} // namespace platform
