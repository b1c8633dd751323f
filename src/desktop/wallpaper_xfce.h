#pragma once

#include "desktop/desktop_bus.h"
#include "desktop/desktop_wallpaper.h"
#include "desktop/desktop_way.h"
#include "desktop/x11_monitors.h"

#include <QVariant>

#include <map>
#include <utility>
#include <vector>

namespace desktop {

// XFCE: xfconf over D-Bus (org.xfce.Xfconf), channel xfce4-desktop. Monitor and workspace
// names differ from machine to machine, so every existing .../last-image property is set,
// each with its .../image-style at stretched; when one is refused, none is changed. Given each
// monitor's picture, a backdrop of a monitor gets that monitor's, every other backdrop the
// primary monitor's. On a fresh account (no backdrop properties yet) they are made for every
// connected monitor and workspace, under the names xfdesktop gives them; that shows only once
// an xfdesktop window does.
class XfceWallpaper : public DesktopWallpaper {
public:
    explicit XfceWallpaper(int timeoutMs = kDesktopBusTimeoutMs) : m_bus(timeoutMs) {}
    QString Name() const override { return QStringLiteral("xfconf xfce4-desktop"); }
    QString SetThrough() const override { return QStringLiteral("xfconf for xfdesktop"); }
    bool TakesMonitorPictures() const override { return true; }
    WallpaperStatus ApplyChanges() override;
    // Every last-image and image-style property with its value.
    QStringList DumpState() const override;

private:
    // The dump asks the bus too.
    mutable DesktopBus m_bus;
};

// xfdesktop's image-style for a picture stretched over the monitor.
inline constexpr int kXfceImageStyleStretched = 3;

// The pictures for xfdesktop's backdrops: each monitor's by the name xfdesktop gives the
// monitor ("DP-1" of /backdrop/screen0/monitorDP-1/...), the primary's for any other.
struct XfcePictures {
    QString primary;
    std::map<QString, QString> monitors;

    QString For(const QString& monitor) const;
};

// The property writes that show the pictures on every backdrop that `existing` (the channel's
// property names) lists, in the order of `existing`.
std::vector<std::pair<QString, QVariant>> XfceWallpaperChanges(const QStringList& existing,
                                                               const XfcePictures& pictures);
// The same with one picture for every backdrop.
std::vector<std::pair<QString, QVariant>> XfceWallpaperChanges(const QStringList& existing,
                                                               const QString& imagePath);

// The last-image properties that xfdesktop reads for `monitors`' outputs and workspaces:
// /backdrop/screen<n>/monitor<output>/workspace<w>/last-image.
QStringList XfceBackdrops(const X11Monitors& monitors);

// XFCE, by the names its sessions give.
DesktopWay XfceWay();

} // namespace desktop
