#pragma once

#include "desktop/desktop_session.h"
#include "desktop/desktop_wallpaper.h"
#include "desktop/desktop_way.h"

namespace desktop {

// Every wlroots compositor without a wallpaper setting of its own (river, wayfire, labwc,
// niri, ...), and any Wayland session that no other way claims: a swaybg of ours per output
// (swaybg_client.h) on each enabled output that wlr-randr names (where its listing tells no
// output's state, as for wlroots' headless outputs, on each it names). Without wlr-randr one
// swaybg covers every output the compositor shows. With a picture per monitor each
// output shows its monitor's picture, and the outputs that no monitor names the primary
// monitor's (without wlr-randr's word each monitor's output by its name).
class WlrootsWallpaper : public DesktopWallpaper {
public:
    WlrootsWallpaper();
    QString Name() const override { return QStringLiteral("swaybg"); }
    bool TakesMonitorPictures() const override { return true; }
    void UseOutputs(SharedOutputs answer) override { m_outputs.Use(std::move(answer)); }
    WallpaperStatus ApplyChanges() override;
    // Our swaybgs with their arguments, and the outputs wlr-randr names.
    QStringList DumpState() const override;

private:
    OutputsOnce m_outputs;
};

// The compositor's outputs from wlr-randr: its --json answer, or its plain listing where it
// has no --json (before 0.3).
CompositorOutputs AskWlrRandrOutputs();

// The wlroots compositors by their session names, and any Wayland session (WAYLAND_DISPLAY).
DesktopWay WlrootsWay();

} // namespace desktop
