#pragma once

#include "desktop/desktop_session.h"
#include "desktop/desktop_wallpaper.h"
#include "desktop/desktop_way.h"
#include "desktop/tool_command.h"

namespace desktop {

// LXQt: its desktop, pcmanfm-qt, takes the picture from its own command line
// (pcmanfm-qt --set-wallpaper FILE --wallpaper-mode stretch), which hands it to the running
// desktop and ends. Its desktop is one window over all monitors, so with several it takes the
// whole desktop's picture, which fits that window.
class LxqtWallpaper : public DesktopWallpaper {
public:
    explicit LxqtWallpaper(DesktopSession session, int timeoutMs = kToolTimeoutMs)
        : m_session(std::move(session)), m_timeoutMs(timeoutMs) {}
    QString Name() const override { return QStringLiteral("pcmanfm-qt"); }
    bool OneWindowOverAllMonitors() const override { return true; }
    WallpaperStatus ApplyChanges() override;
    // Wallpaper and WallpaperMode of pcmanfm-qt's settings, per profile ("lxqt", "default").
    QStringList DumpState() const override;

private:
    DesktopSession m_session;
    int m_timeoutMs;
};

// LXQt, by the names its sessions give.
DesktopWay LxqtWay();

} // namespace desktop
