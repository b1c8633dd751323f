/*
 * Finds the one DesktopWay that fits the session and lets it create the wallpaper or lock screen
 * object. Both go through ChooseDesktopWay, so they agree on the desktop; session names are tried
 * before the runs checks. The root window is not in the table and has to be asked for by itself.
 */
#include "desktop/desktop_choice.h"

#include "desktop/wallpaper_gsettings.h"
#include "desktop/wallpaper_hyprland.h"
#include "desktop/wallpaper_kde.h"
#include "desktop/wallpaper_lxde.h"
#include "desktop/wallpaper_lxqt.h"
#include "desktop/wallpaper_sway.h"
#include "desktop/wallpaper_wlroots.h"
#include "desktop/wallpaper_x11.h"
#include "desktop/wallpaper_xfce.h"

namespace desktop {

const std::vector<DesktopWay>& DesktopWays() {
    // Built once and kept, so the pointers ChooseDesktopWay returns stay valid.
    static const std::vector<DesktopWay> ways = {
        KdeWay(),
        XfceWay(),
        LxqtWay(),
        LxdeWay(),
        CinnamonWay(),
        MateWay(),
        GnomeWay(),
        SwayWay(),
        HyprlandWay(),
        // Any Wayland session: last, so that every compositor with a way of its own comes first.
        WlrootsWay(),
    };
    return ways;
}

const DesktopWay* ChooseDesktopWay(const DesktopSession& session) {
    const std::vector<DesktopWay>& ways = DesktopWays();
    // The session's order outranks the table's: for names {a, b}, a later way that lists a beats
    // an earlier one that lists b.
    for (const QString& name : session.names) {
        for (const DesktopWay& way : ways) {
            if (way.sessionNames.contains(name))
                return &way;
        }
    }
    for (const DesktopWay& way : ways) {
        // An empty std::function throws when called, so runs is tested first.
        if (way.runs && way.runs(session))
            return &way;
    }
    return nullptr;
}

std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper(const DesktopSession& session) {
    const DesktopWay* way = ChooseDesktopWay(session);
    return way ? way->create(session) : nullptr;
}

std::unique_ptr<LockScreenPicture> CreateLockScreenPicture(const DesktopSession& session) {
    const DesktopWay* way = ChooseDesktopWay(session);
    return way && way->lockScreen ? way->lockScreen() : nullptr;
}

std::unique_ptr<DesktopWallpaper> CreateRootWindowWallpaper(const DesktopSession& session) {
    return std::make_unique<RootWindowWallpaper>(session);
}

} // namespace desktop
