#pragma once

#include "desktop/desktop_bus.h"
#include "desktop/desktop_session.h"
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
// primary monitor's. The backdrops xfdesktop reads for the connected monitors and workspaces
// are set too, made where they do not exist yet: on a fresh account there are none, and
// defaults the system gives (as Debian's desktop-base does) name monitors other than the ones
// xfdesktop reads, so that they alone would leave its own default showing.
//
// Where no xfdesktop window draws the desktop (xfconfd runs without it), the X root window is
// given the pictures as well, so that they show at once; xfdesktop shows its backdrops once it
// starts. When the root window cannot show them either, the step says it cannot tell.
class XfceWallpaper : public DesktopWallpaper {
public:
    explicit XfceWallpaper(int timeoutMs = kDesktopBusTimeoutMs, DesktopSession session = {})
        : m_session(std::move(session)), m_bus(timeoutMs) {}
    QString Name() const override { return QStringLiteral("xfconf xfce4-desktop"); }
    QString SetThrough() const override { return QStringLiteral("xfconf for xfdesktop"); }
    bool TakesMonitorPictures() const override { return true; }
    WallpaperStatus ApplyChanges() override;
    // Every last-image and image-style property with its value.
    QStringList DumpState() const override;

private:
    // With no xfdesktop window on the X display, the root window takes the pictures.
    WallpaperStatus ShowWithoutXfdesktop() const;

    DesktopSession m_session;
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

// The property writes that show the pictures on every backdrop that `existing` (property names:
// the channel's, then those xfdesktop reads) lists, in the order of `existing`, each once.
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
