#pragma once

#include "desktop/desktop_session.h"
#include "desktop/desktop_wallpaper.h"
#include "desktop/desktop_way.h"
#include "desktop/tool_command.h"

namespace desktop {

// LXDE: its desktop, pcmanfm, takes the picture from its own command line
// (pcmanfm --set-wallpaper=FILE --wallpaper-mode=stretch), which hands it to the running
// desktop and ends. The whole desktop's picture goes with --wallpaper-mode=screen, which spans it
// over all monitors. Where pcmanfm shows a desktop window per monitor, the command line reaches
// only the first; the others get their monitors' pictures through their own files
// (pcmanfm_desktops.h).
class LxdeWallpaper : public DesktopWallpaper {
public:
    explicit LxdeWallpaper(DesktopSession session, int timeoutMs = kToolTimeoutMs)
        : m_session(std::move(session)), m_timeoutMs(timeoutMs) {}
    QString Name() const override { return QStringLiteral("pcmanfm"); }
    WallpaperStatus SetWallpaperOptions(WallpaperStyle style) override;
    // The monitors whose desktops show the picture: with one desktop window, all of them.
    QStringList MonitorsReached(const QStringList& monitors) const override;
    // With a desktop window per monitor, each takes its monitor's picture.
    bool TakesMonitorPictures() const override;
    WallpaperStatus ApplyChanges() override;
    // wallpaper, wallpaper0 and wallpaper_mode of each pcmanfm profile's desktops
    // (~/.config/pcmanfm/<profile>/desktop-items-<n>.conf).
    QStringList DumpState() const override;

private:
    DesktopSession m_session;
    int m_timeoutMs;
    WallpaperStyle m_style = WallpaperStyle::Stretch;
    // What the last ApplyChanges found: a desktop window per monitor, the monitor of the first
    // (empty when it covers none exactly) and the later ones that show their pictures.
    bool m_desktopPerMonitor = false;
    QString m_firstMonitor;
    QStringList m_laterReached;
};

// The wallpaper, wallpaper0 and wallpaper_mode lines of a desktop-items file's text, as dump
// lines.
QStringList PcmanfmDesktopEntries(const QString& profile, const QString& text);

// LXDE, by the names its sessions give (Raspberry Pi OS's "LXDE-pi" among them).
DesktopWay LxdeWay();

} // namespace desktop
