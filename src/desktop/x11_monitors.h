#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace desktop {

// The X screen's monitors and workspaces, as desktops name them in their settings.
struct X11Monitors {
    int screen = 0;      // the screen number that DISPLAY names
    QStringList outputs; // RandR's names of the connected outputs that show a picture ("DP-1")
    std::map<QString, QRect> outputAreas; // where each of those outputs lies on the screen
    int workspaces = 1; // the window manager's _NET_NUMBER_OF_DESKTOPS, 1 when it sets none
    // Each RandR monitor's name with the name of its first output. Qt names a screen after its
    // monitor, GTK after the monitor's first output; the two differ only for monitors made with
    // `xrandr --setmonitor`.
    std::map<QString, QString> monitorOutputs;

    // The output that GTK programs name the monitor `monitor` after: its first output, or the
    // name itself when the monitor has none or is not known.
    QString OutputOf(const QString& monitor) const;
};

// The monitors on the display that DISPLAY names; nothing (and *error says why) when there
// is no X display.
std::optional<X11Monitors> ReadX11Monitors(QString* error);

} // namespace desktop
