#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Keeping the wallpaper current after the settings window closes: an XDG autostart entry that
// starts the background updater at login, and an updater running now.

// The shared lock every background updater holds while it runs. Any number of updaters may
// hold it at once; it only tells that one is running.
inline constexpr char kUpdaterLockName[] = "Vantrel Orbilune Updater";

// $XDG_CONFIG_HOME/autostart/vantrel-orbilune-updater.desktop (default ~/.config/...); empty
// when there is no configuration folder.
QString AutostartEntryPath();

// The autostart entry's text: a hidden application entry running `programPath` with "/s".
// Nothing when a desktop entry cannot name the path (a control character other than newline,
// tab and carriage return).
std::optional<QString> AutostartEntryText(const QString& programPath);

// Writes the autostart entry (replacing one that names another program); false with a log
// line when it cannot be written.
bool WriteAutostartEntry(const QString& programPath);

// Removes the autostart entry; true when it is gone (or was never there).
bool RemoveAutostartEntry();

// True while some background updater of this user runs (holds the updater lock).
bool UpdaterRunning();

// Starts `programPath` with "/s" as a process of its own that outlives this one. Its process
// id, or 0 (with a log line) when it could not be started.
qint64 StartDetachedUpdater(const QString& programPath);

// What the settings window does on OK for the mode it saved: a mode that renders (1 to 3)
// makes sure the autostart entry exists and an updater runs, starting one when none does;
// mode 0 removes the autostart entry (a running updater renders nothing while updates are
// disabled). The process id of an updater it started, or 0.
qint64 KeepWallpaperUpdating(uint32_t mode, const QString& programPath);
