#pragma once

#include "desktop/desktop_session.h"
#include "desktop/desktop_wallpaper.h"
#include "desktop/desktop_way.h"

#include <QByteArray>
#include <QStringList>

namespace desktop {

// Every wlroots compositor without a wallpaper setting of its own (river, wayfire, labwc,
// niri, ...), and any Wayland session that no other way claims: a swaybg of ours per output
// (swaybg_client.h). The outputs come from wlr-randr; without it one swaybg covers them all.
// With a picture per monitor each output shows its monitor's picture, and the outputs that no
// monitor names the primary monitor's (without wlr-randr each monitor's output by its name).
class WlrootsWallpaper : public DesktopWallpaper {
public:
    QString Name() const override { return QStringLiteral("swaybg"); }
    bool TakesMonitorPictures() const override { return true; }
    WallpaperStatus ApplyChanges() override;
    // Our swaybgs with their arguments, and the outputs wlr-randr names.
    QStringList DumpState() const override;
};

// The outputs to draw on, from wlr-randr's answer: its --json list (the enabled ones), or its
// text listing (every output it names: compositors such as sway's headless outputs report
// outputs that show as disabled there). Empty when the answer names none.
QStringList WlrRandrOutputs(const QByteArray& answer);

// The outputs wlr-randr names on the running compositor; {"*"} (every output) when it is not
// installed or names none.
QStringList WlrootsOutputs();

// The wlroots compositors by their session names, and any Wayland session (WAYLAND_DISPLAY).
DesktopWay WlrootsWay();

} // namespace desktop
