#pragma once

#include "desktop/desktop_bus.h"
#include "desktop/desktop_wallpaper.h"
#include "desktop/desktop_way.h"

namespace desktop {

// KDE Plasma 5 and 6: a script run by plasmashell over D-Bus
// (org.kde.plasmashell /PlasmaShell org.kde.PlasmaShell.evaluateScript) that gives every
// desktop the org.kde.image wallpaper with our picture, stretched: given each monitor's
// picture, the picture of the monitor where the desktop's screen lies. On X, a desktop whose
// screen is an output split into monitors gets that output's picture (split_output_pictures.h).
class KdeWallpaper : public DesktopWallpaper {
public:
    // `onX`: the session is on X, where one output may be split into monitors.
    explicit KdeWallpaper(int timeoutMs = kDesktopBusTimeoutMs, bool onX = false)
        : m_bus(timeoutMs), m_onX(onX) {}
    QString Name() const override { return QStringLiteral("org.kde.PlasmaShell"); }
    QString SetThrough() const override { return QStringLiteral("plasmashell"); }
    bool TakesMonitorPictures() const override { return true; }
    WallpaperStatus ApplyChanges() override;
    // The "Image" and "FillMode" entries of the org.kde.image wallpapers in Plasma's
    // plasma-org.kde.plasma.desktop-appletsrc.
    QStringList DumpState() const override;

private:
    DesktopBus m_bus;
    bool m_onX;
};

// `text` as a JavaScript string literal: everything but letters, digits and a few safe
// characters becomes a \uXXXX escape, so no path can end the literal or the script.
QString JavaScriptStringLiteral(const QString& text);

// The script that evaluateScript runs: every desktop gets `imagePath`, or, given `monitors`,
// the picture whose rectangle is the desktop's screen (screenGeometry(desktop.screen)), else
// that of the monitor whose rectangle holds the screen's middle, the first monitor's when none
// does. `monitors` may also hold pictures of split outputs, after the monitors'.
QString PlasmaWallpaperScript(const QString& imagePath,
                              const std::vector<MonitorPicture>& monitors = {});

// The dump lines for an appletsrc file's text.
QStringList PlasmaWallpaperEntries(const QString& appletsrc);

// KDE Plasma, by the names its sessions give.
DesktopWay KdeWay();

} // namespace desktop
