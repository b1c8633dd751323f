#pragma once

#include <QString>
#include <QStringList>

namespace desktop {

// What the session tells about its desktop, read once from the process's variables.
struct DesktopSession {
    QStringList names;         // XDG_CURRENT_DESKTOP's names, then XDG_SESSION_DESKTOP's and
                               // DESKTOP_SESSION's (its last path component), lower case, in order
    QString swaySocket;        // SWAYSOCK
    QString hyprlandSignature; // HYPRLAND_INSTANCE_SIGNATURE
    QString waylandDisplay;    // WAYLAND_DISPLAY
    QString xDisplay;          // DISPLAY

    static DesktopSession FromProcess();
    // The same from given values (tests, and the desktop's name in messages).
    static DesktopSession From(const QString& currentDesktop, const QString& sessionDesktop,
                               const QString& desktopSession);

    // A Wayland session: the X root window, where there is one, is Xwayland's and never shows.
    bool IsWayland() const { return !waylandDisplay.isEmpty(); }
    // The desktop as the session names it, for messages: "LXQt", "Deepin", or "none named".
    QString Described() const;

    QString describedName; // the first name as the session spelled it
};

} // namespace desktop
