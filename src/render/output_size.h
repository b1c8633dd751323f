#pragma once

#include <QSize>

namespace render {

// What a live render needs to know of the primary screen. Measured on the GUI thread, where
// the screens live, and handed to the render, which may run on any thread.
struct ScreenFacts {
    QSize size;                 // in device pixels; empty when there is no screen to ask
    bool panelAlongTop = false; // a panel is reserved along the top edge
    qreal pixelRatio = 1.0;     // device pixels per logical pixel
};

// The primary screen as it is now. Call on the GUI thread.
ScreenFacts MeasurePrimaryScreen();

} // namespace render
