#pragma once

#include "desktop/desktop_session.h"
#include "render/screen_layout.h"

#include <QString>

#include <functional>

// The monitors each render of the updater is made for, where Qt alone cannot tell them: on
// Qt's offscreen platform, whose only screen is a made-up one, and on Wayland, where Qt rounds
// fractional scales up. The desktop that runs is asked for its enabled monitors (the
// compositor's own answer: sway, Hyprland, wlr-randr, Mutter), in pixels and with their scale,
// the primary (focused) one first; the layout carries that answer on to the render's wallpaper
// step, which then does not ask again. Without an answer, Qt's screens as they are; when those
// are only the offscreen platform's, that is said once, with the size used and why.
class SessionScreens {
public:
    SessionScreens(desktop::DesktopSession session, bool offscreen,
                   std::function<void(const QString&)> say);

    // Call on the GUI thread; a compositor's tool may take up to its time-out.
    render::ScreenLayout Measure();

private:
    desktop::DesktopSession m_session;
    bool m_offscreen;
    std::function<void(const QString&)> m_say;
    bool m_guessSaid = false;
};

// The layout of the enabled outputs of `answer`: the primary one first, each at its place in
// pixels; empty when none is enabled.
render::ScreenLayout LayoutOfOutputs(const desktop::SharedOutputs& answer);
