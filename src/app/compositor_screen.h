#pragma once

#include "desktop/desktop_session.h"
#include "render/output_size.h"

// The screen a render is made for when Qt runs on its offscreen platform, whose only screen is
// a made-up one: the primary output (focused, else first) of the Wayland compositor that runs,
// as the compositor tells it, in pixels and with its scale. Without a compositor that answers,
// Qt's screen as it is. Call on the GUI thread; a compositor's tool may take up to its time-out.
render::ScreenFacts MeasureCompositorScreen(const desktop::DesktopSession& session);
