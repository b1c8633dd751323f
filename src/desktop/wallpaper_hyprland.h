#pragma once

#include "desktop/desktop_wallpaper.h"
#include "desktop/desktop_way.h"

#include <QByteArray>

namespace desktop {

// Hyprland: its wallpaper client hyprpaper through `hyprctl hyprpaper`, one monitor at a time
// (it has no "every monitor"): first the one-command form that loads the picture on the fly,
// `wallpaper MONITOR,FILE`; when hyprpaper wants the picture preloaded (before 0.7), `preload
// FILE`, `wallpaper MONITOR,FILE` per monitor and `unload unused`. When hyprpaper does not run,
// or cannot take the picture, a swaybg of ours per monitor (swaybg_client.h). With a picture per
// monitor each monitor gets its own; through hyprpaper the monitors that none names keep what
// they had, through swaybg they show the primary monitor's picture.
class HyprlandWallpaper : public DesktopWallpaper {
public:
    HyprlandWallpaper();
    QString Name() const override { return QStringLiteral("hyprctl hyprpaper"); }
    bool TakesMonitorPictures() const override { return true; }
    void UseOutputs(SharedOutputs answer) override { m_outputs.Use(std::move(answer)); }
    WallpaperStatus ApplyChanges() override;
    // The monitors and hyprpaper's active wallpapers, and our swaybgs.
    QStringList DumpState() const override;

private:
    OutputsOnce m_outputs;
};

// Hyprland's monitors, asked through `hyprctl monitors -j`.
CompositorOutputs AskHyprlandOutputs();

// What hyprctl's answer to one hyprpaper request says.
enum class HyprpaperAnswer {
    Done,         // "ok", or nothing at all (newer hyprctl says nothing when it worked)
    NotRunning,   // hyprctl could not reach hyprpaper
    NotPreloaded, // an older hyprpaper that wants the picture preloaded first
    Refused,      // anything else: hyprpaper refused the picture or the monitor
};
HyprpaperAnswer ClassifyHyprpaperAnswer(const QByteArray& answer);

// Hyprland, by its session name or HYPRLAND_INSTANCE_SIGNATURE.
DesktopWay HyprlandWay();

} // namespace desktop
