/*
 * Works out which desktop is running from three environment values and makes the matching
 * wallpaper backend. DetectDesktop turns the values into a DesktopKind, and CreateDesktopWallpaper
 * turns the kind into an object, or null for None. The base class checks and remembers the
 * picture's path; showing it is left to each backend's ApplyChanges, which must come after
 * SetWallpaper.
 */
#include "platform/desktop_wallpaper.h"

#include "platform/wallpaper_gsettings.h"
#include "platform/wallpaper_kde.h"
#include "platform/wallpaper_sway.h"
#include "platform/wallpaper_x11.h"
#include "platform/wallpaper_xfce.h"

#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>

namespace platform {
namespace {

// One name of XDG_CURRENT_DESKTOP or DESKTOP_SESSION, compared without case.
DesktopKind KindOfName(const QString& name) {
    // The whole name must match: "XFCE" is found, but "xfce-custom" gives None.
    const QString n = name.trimmed().toLower();
    if (n == u"kde" || n == u"plasma" || n == u"plasmawayland" || n == u"plasmax11")
        return DesktopKind::Kde;
    if (n == u"xfce" || n == u"xfce4" || n == u"xubuntu")
        return DesktopKind::Xfce;
    if (n == u"x-cinnamon" || n == u"cinnamon" || n == u"cinnamon2d")
        return DesktopKind::Cinnamon;
    if (n == u"mate")
        return DesktopKind::Mate;
    if (n == u"sway")
        return DesktopKind::Sway;
    // Unity, Budgie and Ubuntu sessions share the backend made for GNOME.
    if (n == u"gnome" || n == u"gnome-xorg" || n == u"gnome-wayland" || n == u"gnome-classic" ||
        n == u"gnome-flashback" || n == u"unity" || n == u"budgie" || n == u"budgie-desktop" ||
        n == u"ubuntu" || n == u"ubuntu-xorg" || n == u"ubuntu-wayland")
        return DesktopKind::Gnome;
    return DesktopKind::None;
}

} // namespace

WallpaperStatus DesktopWallpaper::SetWallpaperOptions(WallpaperStyle) {
    return {}; // every backend stretches the picture over the screen
}

WallpaperStatus DesktopWallpaper::SetWallpaper(const QString& imagePath) {
    const QFileInfo info(imagePath);
    if (imagePath.isEmpty() || !info.isAbsolute())
        return WallpaperStatus::Failure(-EINVAL,
                                        QStringLiteral("The picture's path is not absolute."));
    // A missing file, a folder and a file without read permission all end here with the same code;
    // the reason names the path.
    if (!info.isFile() || !info.isReadable())
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("The picture %1 cannot be read.").arg(imagePath));
    // Set only after both checks, so a refused path leaves an earlier picture in place.
    m_imagePath = imagePath;
    return {};
}

// An unset variable comes back as an empty string, which DetectDesktop passes over.
DesktopEnvironment DesktopEnvironment::FromProcess() {
    return {qEnvironmentVariable("XDG_CURRENT_DESKTOP"), qEnvironmentVariable("DESKTOP_SESSION"),
            qEnvironmentVariable("SWAYSOCK")};
}

DesktopKind DetectDesktop(const DesktopEnvironment& environment) {
    // Unknown names are skipped, not taken as an answer: "pop:GNOME" passes over "pop" and gives
    // Gnome.
    for (const QString& name : environment.currentDesktop.split(u':', Qt::SkipEmptyParts)) {
        if (const DesktopKind kind = KindOfName(name); kind != DesktopKind::None)
            return kind;
    }
    // DESKTOP_SESSION may be a path to the session file ("/usr/share/xsessions/plasma").
    const QString session = environment.session.section(u'/', -1);
    // Only the part after the last slash is looked up, so the path above gives "plasma" and a
    // plain name is used whole.
    if (const DesktopKind kind = KindOfName(session); kind != DesktopKind::None)
        return kind;
    // Reached only when no name was recognised; the socket alone is then enough to choose sway.
    if (!environment.swaySocket.isEmpty())
        return DesktopKind::Sway;
    return DesktopKind::None;
}

std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper(DesktopKind kind,
                                                         const DesktopEnvironment& environment) {
    // There is no default label, so compilers can warn when a new DesktopKind has no case here.
    switch (kind) {
    case DesktopKind::Gnome:
        return std::make_unique<GSettingsWallpaper>(GSettingsWallpaper::Gnome());
    case DesktopKind::Cinnamon:
        return std::make_unique<GSettingsWallpaper>(GSettingsWallpaper::Cinnamon());
    case DesktopKind::Mate:
        return std::make_unique<GSettingsWallpaper>(GSettingsWallpaper::Mate());
    case DesktopKind::Kde:
        return std::make_unique<KdeWallpaper>();
    case DesktopKind::Xfce:
        return std::make_unique<XfceWallpaper>();
    case DesktopKind::Sway:
        // The socket path may be empty here: sway can be recognised by name while SWAYSOCK is
        // unset.
        return std::make_unique<SwayWallpaper>(environment.swaySocket);
    case DesktopKind::None:
        break;
    }
    return nullptr;
}

std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper(const DesktopEnvironment& environment) {
    return CreateDesktopWallpaper(DetectDesktop(environment), environment);
}

// DetectDesktop has no kind for this backend, so a caller that gets null from
// CreateDesktopWallpaper must ask for it explicitly.
std::unique_ptr<DesktopWallpaper> CreateRootWindowWallpaper() {
    return std::make_unique<RootWindowWallpaper>();
}

} // namespace platform
