#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The outcome of one wallpaper step: 0 for success, otherwise a negative errno-style code and
// a sentence saying what went wrong.
struct WallpaperStatus {
    long code = 0;
    QString reason;

    bool Ok() const { return code == 0; }
    static WallpaperStatus Failure(long code, QString reason) { return {code, std::move(reason)}; }
};

// How the picture covers the screen. We only ever stretch it over the whole screen.
enum class WallpaperStyle { Stretch };

// The running desktop's own wallpaper setting: options and picture are gathered first and
// handed to the desktop together by ApplyChanges. One backend per desktop (GSettings, Plasma,
// xfconf, sway, X11 root window).
class DesktopWallpaper {
public:
    virtual ~DesktopWallpaper() = default;

    // The facility's name as the diagnostic log shows it, e.g. "GSettings
    // org.gnome.desktop.background".
    virtual QString Name() const = 0;

    virtual WallpaperStatus SetWallpaperOptions(WallpaperStyle style);
    // Remembers the picture; fails when the file cannot be read.
    virtual WallpaperStatus SetWallpaper(const QString& imagePath);
    // Makes the desktop show the picture.
    virtual WallpaperStatus ApplyChanges() = 0;

    // The desktop's wallpaper settings as "name: value." lines, values whole.
    virtual QStringList DumpState() const = 0;

protected:
    QString m_imagePath;
};

// The desktops we know how to talk to.
enum class DesktopKind { None, Gnome, Cinnamon, Mate, Kde, Xfce, Sway };

// What the session tells about its desktop.
struct DesktopEnvironment {
    QString currentDesktop; // XDG_CURRENT_DESKTOP, a colon-separated list
    QString session;        // DESKTOP_SESSION
    QString swaySocket;     // SWAYSOCK

    static DesktopEnvironment FromProcess();
};

// XDG_CURRENT_DESKTOP first (its names in order), then DESKTOP_SESSION, then a sway socket.
DesktopKind DetectDesktop(const DesktopEnvironment& environment);

// The backend of the running desktop; nothing when no known desktop runs.
std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper(const DesktopEnvironment& environment);
std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper(DesktopKind kind,
                                                         const DesktopEnvironment& environment);

// The fallback: the X11 root window's background pixmap on $DISPLAY.
std::unique_ptr<DesktopWallpaper> CreateRootWindowWallpaper();

} // namespace platform
