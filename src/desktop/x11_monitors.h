#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace desktop {

// The X screen's monitors and workspaces, as desktops name them in their settings.
struct X11Monitors {
    int screen = 0;      // the screen number that DISPLAY names
    QStringList outputs; // RandR's names of the connected outputs that show a picture ("DP-1")
    int workspaces = 1;  // the window manager's _NET_NUMBER_OF_DESKTOPS, 1 when it sets none
};

// The monitors on the display that DISPLAY names; nothing (and *error says why) when there
// is no X display.
std::optional<X11Monitors> ReadX11Monitors(QString* error);

} // namespace desktop
