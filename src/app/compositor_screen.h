#pragma once

#include "desktop/desktop_session.h"
#include "render/screen_layout.h"

// The monitors a render is made for when Qt runs on its offscreen platform, whose only screen
// is a made-up one: the outputs of the Wayland compositor that runs, as the compositor tells
// them, in pixels and with their scale, the primary (focused, else first) one first and the
// others beside it from left to right in the compositor's order. Without a compositor that
// answers, Qt's screens as they are. Call on the GUI thread; a compositor's tool may take up to
// its time-out.
render::ScreenLayout MeasureCompositorScreens(const desktop::DesktopSession& session);
