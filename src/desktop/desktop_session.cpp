/*
 * Gathers the desktop's names and display variables from the environment into a DesktopSession.
 * FromProcess lets From sort out the names, then adds the sockets and displays, which From leaves
 * empty; a session made by From alone therefore does not count as Wayland.
 */
#include "desktop/desktop_session.h"

#include <QtGlobal>

namespace desktop {

DesktopSession DesktopSession::From(const QString& currentDesktop, const QString& sessionDesktop,
                                    const QString& desktopSession) {
    DesktopSession session;
    // From("ubuntu:GNOME", "ubuntu", "") spells ubuntu, GNOME, ubuntu and an empty name, which end
    // as names {ubuntu, gnome} and describedName "ubuntu".
    QStringList spelled = currentDesktop.split(u':', Qt::SkipEmptyParts);
    spelled << sessionDesktop;
    // DESKTOP_SESSION may be a path to the session file ("/usr/share/xsessions/plasma").
    spelled << desktopSession.section(u'/', -1);
    for (const QString& name : spelled) {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (session.describedName.isEmpty())
            session.describedName = trimmed;
        // Compared in lower case, so a repeat in other letters is dropped and the first place
        // counts.
        if (!session.names.contains(trimmed.toLower()))
            session.names << trimmed.toLower();
    }
    return session;
}

DesktopSession DesktopSession::FromProcess() {
    DesktopSession session =
        From(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
             qEnvironmentVariable("XDG_SESSION_DESKTOP"), qEnvironmentVariable("DESKTOP_SESSION"));
    session.swaySocket = qEnvironmentVariable("SWAYSOCK");
    session.hyprlandSignature = qEnvironmentVariable("HYPRLAND_INSTANCE_SIGNATURE");
    session.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    session.xDisplay = qEnvironmentVariable("DISPLAY");
    return session;
}

QString DesktopSession::Described() const {
    if (!describedName.isEmpty())
        return describedName;
    return IsWayland() ? QStringLiteral("an unnamed Wayland compositor")
                       : QStringLiteral("no named desktop");
}

} // namespace desktop
