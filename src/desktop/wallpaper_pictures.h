#pragma once

#include "desktop/compositor_output.h"

#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace desktop {

// One monitor's own picture.
struct MonitorPicture {
    QString monitor; // the connector as the desktops name it ("DP-1")
    QRect geometry;  // where the monitor lies, in device pixels of the whole desktop
    QString path;    // its picture, at the monitor's pixel size
};

// What a live render hands to the wallpaper step. Header only: the render pipeline fills it
// without linking the desktops.
struct WallpaperPictures {
    // The primary monitor's picture: what a desktop that takes one picture stretches over each
    // monitor when `monitors` is empty or all monitors show the same picture.
    QString whole;
    // Each monitor's picture, the primary first; empty when one picture serves every monitor.
    std::vector<MonitorPicture> monitors = {};
    // Every monitor shows the same picture (monitors alike in size and scale).
    bool alike = true;
    // With pictures per monitor: the file of the whole desktop's picture (the monitors'
    // bounding box, each monitor's picture at its place), made at the first call, since it
    // costs a picture of the whole desktop's size; empty when it could not be made. The X root
    // window takes it, and so does a desktop that takes one picture when the monitors differ.
    std::function<QString()> wholeDesktop = {};
    // The names of the monitors the pictures are for, the primary first; empty when they have
    // none. With pictures per monitor, their names are these.
    QStringList screens = {};
    // The compositor's outputs as the render's size step had them; nothing when it did not ask.
    SharedOutputs outputs = {};

    bool PerMonitor() const { return !monitors.empty(); }
    // The picture the X root window is given.
    QString RootPicture() const { return wholeDesktop ? wholeDesktop() : whole; }
};

// A monitor's name as file names carry it: letters, digits, '.', '_' and '-', others as '_'.
inline QString SafeMonitorName(const QString& monitor) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString name = monitor;
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("monitor") : name;
}

} // namespace desktop
