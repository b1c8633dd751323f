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

// The X display that DISPLAY names, with the root window of the screen it names; closed with
// the object.
class DisplayConnection {
public:
    DisplayConnection() : m_c(xcb_connect(nullptr, &m_screen)) {
        if (!xcb_connection_has_error(m_c))
            m_root = RootOfScreen(m_c, m_screen);
    }
    ~DisplayConnection() { xcb_disconnect(m_c); }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Whether the display answered; root() is 0 when it has no screen screen().
    bool Connected() const { return !xcb_connection_has_error(m_c); }
    xcb_connection_t* get() const { return m_c; }
    int screen() const { return m_screen; }
    uint32_t root() const { return m_root; }

private:
    int m_screen = 0;
    xcb_connection_t* m_c;
    uint32_t m_root = 0;
};

} // namespace platform
