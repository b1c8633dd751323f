#pragma once

#include "desktop/compositor_output.h"
#include "render/output_size.h"

#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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
    // The compositor's answer the monitors were measured from, for the same render's wallpaper
    // step; nothing when Qt's screens gave them.
    desktop::SharedOutputs outputs = {};

    bool IsEmpty() const { return monitors.empty(); }
    const MonitorFacts& Primary() const { return monitors.front(); }
    // The smallest rectangle holding every monitor.
    QRect Bounds() const {
        QRect bounds;
        for (const MonitorFacts& monitor : monitors)
            bounds = bounds.united(monitor.geometry);
        return bounds;
    }
    // The monitors' names, the primary's first; empty when they have none.
    QStringList Names() const {
        QStringList names;
        for (const MonitorFacts& monitor : monitors) {
            if (!monitor.name.isEmpty())
                names << monitor.name;
        }
        return names;
    }
    // The primary monitor as a one-monitor render sees it; empty facts without monitors.
    ScreenFacts PrimaryFacts() const { return IsEmpty() ? ScreenFacts{} : Primary().Facts(); }
};

// The screens as they are now, the primary one first. Call on the GUI thread.
ScreenLayout MeasureScreenLayout();

// A layout written as "WxH+X+Y,WxH+X+Y" (the first is the primary), each monitor named
// "MONITOR-1", "MONITOR-2", ...; nothing when the text is not such a list or a size is not
// positive. Inline, so that the command line's reader needs none of the renderer.
inline std::optional<ScreenLayout> ParseScreenLayout(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,5})x(\\d{1,5})\\+(-?\\d{1,5})\\+(-?\\d{1,5})$"));
    ScreenLayout layout;
    for (const QString& part : text.split(u',')) {
        const QRegularExpressionMatch match = pattern.match(part.trimmed());
        if (!match.hasMatch())
            return std::nullopt;
        const QRect rect(match.captured(3).toInt(), match.captured(4).toInt(),
                         match.captured(1).toInt(), match.captured(2).toInt());
        if (rect.isEmpty())
            return std::nullopt;
        MonitorFacts monitor;
        monitor.name = QStringLiteral("MONITOR-%1").arg(layout.monitors.size() + 1);
        monitor.geometry = rect;
        layout.monitors.push_back(monitor);
    }
    return layout;
}

} // namespace render
