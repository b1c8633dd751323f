#pragma once

#include <QSize>

class CVOSettings;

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

// The size of a render's output: the save request's size when one is being served, otherwise
// the screen's.
QSize RenderOutputSize(const CVOSettings& settings, const ScreenFacts& screen);

} // namespace render
