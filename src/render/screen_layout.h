#pragma once

#include "render/output_size.h"

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace render {

// One monitor as a live render sees it. Measured on the GUI thread, handed to the render.
struct MonitorFacts {
    QString name;               // the connector as the desktops name it ("DP-1", "HDMI-A-1")
    QRect geometry;             // in device pixels, in the whole desktop's coordinates
    bool panelAlongTop = false; // a panel is reserved along its top edge
    qreal pixelRatio = 1.0;     // device pixels per logical pixel

    ScreenFacts Facts() const { return {geometry.size(), panelAlongTop, pixelRatio}; }
};

// Every monitor, the primary one first; empty when there is no screen to ask.
struct ScreenLayout {
    std::vector<MonitorFacts> monitors;

    bool IsEmpty() const { return monitors.empty(); }
    const MonitorFacts& Primary() const { return monitors.front(); }
    // The smallest rectangle holding every monitor.
    QRect Bounds() const;
    // The primary monitor as a one-monitor render sees it; empty facts without monitors.
    ScreenFacts PrimaryFacts() const { return IsEmpty() ? ScreenFacts{} : Primary().Facts(); }
};

// The screens as they are now, the primary one first. Call on the GUI thread.
ScreenLayout MeasureScreenLayout();

// A layout written as "WxH+X+Y,WxH+X+Y" (the first is the primary), each monitor named
// "MONITOR-1", "MONITOR-2", ...; nothing when the text is not such a list or a size is not
// positive.
std::optional<ScreenLayout> ParseScreenLayout(const QString& text);

} // namespace render
