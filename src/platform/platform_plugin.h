#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Qt ends the process (SIGABRT) when its platform plugin is missing or cannot reach its
// display. These functions find out beforehand, without loading any plugin, which one would
// work, so that a program can choose another or say why it cannot start.

// The names Qt's platform plugins answer to ("xcb", "wayland", "offscreen", ...), from the
// "platforms" folders Qt searches: QT_QPA_PLATFORM_PLUGIN_PATH, each folder of QT_PLUGIN_PATH,
// then Qt's own plugin folder. Read from the plugins' metadata, never by loading them.
QStringList InstalledPlatformPlugins();

// Whether a Wayland compositor listens at `display` (WAYLAND_DISPLAY: a socket name in
// XDG_RUNTIME_DIR, or an absolute path).
bool WaylandDisplayReachable(const QString& display);
// Whether the X server `display` (DISPLAY) accepts a connection.
bool XDisplayReachable(const QString& display);

// What a program may run on, from its variables.
struct DisplayFacts {
    QString requested;      // QT_QPA_PLATFORM, as given
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString xDisplay;       // DISPLAY
    QStringList installed;  // InstalledPlatformPlugins()
    bool waylandReachable = false;
    bool xReachable = false;

    static DisplayFacts FromProcess();
};

// Why the QT_QPA_PLATFORM entry `entry` ("xcb", "wayland", "offscreen", "xcb:option") would not
// start: its plugin is missing or its display does not answer. Empty when it would.
QString PlatformUnusableReason(const DisplayFacts& facts, const QString& entry);

// A platform plugin to run on, or none, and why.
struct PlatformChoice {
    QString plugin; // the value for QT_QPA_PLATFORM; empty when nothing usable was found
    // A sentence saying what was passed over and why; empty when the first choice serves.
    QString note;

    bool Usable() const { return !plugin.isEmpty(); }
};

// For a program that shows windows: the first usable entry of QT_QPA_PLATFORM when it names
// one, else Wayland (when WAYLAND_DISPLAY names a compositor that listens), else X11 (when
// DISPLAY names a server that answers). With `offscreenLast`, Qt's offscreen platform comes
// after those, for a program that works without a screen as well.
PlatformChoice ChoosePlatform(const DisplayFacts& facts, bool offscreenLast);

} // namespace platform
