#pragma once

#include "desktop/compositor_output.h"
#include "desktop/desktop_session.h"
#include "desktop/desktop_wallpaper.h"
#include "desktop/lock_screen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace desktop {

// One way of showing a picture, as one desktop takes it: how the session names that desktop,
// what else tells that it runs, and the wallpaper object that talks to it. Each desktop's file
// gives its way; desktop_choice.cpp holds them in one ordered table.
struct DesktopWay {
    QString name;             // as messages name the desktop: "GNOME", "KDE Plasma"
    QStringList sessionNames; // lower-case names of XDG_CURRENT_DESKTOP and the session's name
    // Whether the desktop runs when no session name says which one does (a compositor's own
    // variable, such as SWAYSOCK); empty when only its names tell.
    std::function<bool(const DesktopSession&)> runs;
    std::function<std::unique_ptr<DesktopWallpaper>(const DesktopSession&)> create;
    // The lock screen's own picture, for a desktop whose lock screen shows a picture instead of
    // running screen-saver programs; empty for the others.
    std::function<std::unique_ptr<LockScreenPicture>()> lockScreen = {};
    // The compositor's own answer to "which outputs have you?", for the desktops whose monitors
    // Qt cannot always tell (Qt on its offscreen platform, or at fractional scales); empty for
    // the others.
    std::function<CompositorOutputs(const DesktopSession&)> outputs = {};
};

} // namespace desktop
