#pragma once

#include <QRect>
#include <QRegularExpression>
#include <QString>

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
    // One picture for a desktop that takes only one: the primary monitor's picture, stretched
    // over each monitor, when `monitors` is empty; otherwise the whole desktop's picture
    // (the monitors' bounding box, each monitor's picture at its place), spanned.
    QString whole;
    // Each monitor's picture, the primary first; empty when one picture serves every monitor.
    std::vector<MonitorPicture> monitors;

    bool PerMonitor() const { return !monitors.empty(); }
};

// A monitor's name as file names carry it: letters, digits, '.', '_' and '-', others as '_'.
inline QString SafeMonitorName(const QString& monitor) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString name = monitor;
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("monitor") : name;
}

} // namespace desktop
