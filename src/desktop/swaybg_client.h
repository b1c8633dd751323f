#pragma once

#include "desktop/desktop_wallpaper.h"
#include "desktop/output_pictures.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace desktop {

// How long a new swaybg may take to find its output before it counts as started as long as it
// still runs.
inline constexpr int kSwaybgStartMs = 3000;
// How long a new swaybg that has found its output is given to draw its first frame before the
// old ones end.
inline constexpr int kSwaybgFirstFrameMs = 200;
// How long one of ours may take to end after SIGTERM before SIGKILL ends it.
inline constexpr int kSwaybgEndMs = 2000;

// One swaybg of ours: its process id and its start time (in clock ticks after boot, from
// /proc/<pid>/stat), which together name it even once the id is given to another process.
struct SwaybgProcess {
    qint64 pid = 0;
    qint64 startTime = 0;
    bool operator==(const SwaybgProcess&) const = default;
};

// Shows `picture` stretched on each of `outputs` (wlroots output names, or "*" for every one)
// through a swaybg of our own per output, on the compositor that WAYLAND_DISPLAY names. Each
// runs detached, in a session of its own, so it outlives the step and the updater. The new ones
// start before the ones from the step before end, so the screen never shows no picture; when a
// new one fails, the old ones stay and the step fails. Our swaybgs are listed in SwaybgListPath;
// no other swaybg is ever ended. Success is unconfirmed: nothing tells whether another surface
// covers the background.
WallpaperStatus ShowWithSwaybg(const QString& picture, const QStringList& outputs,
                               int startMs = kSwaybgStartMs);
// The same with each output's own picture.
WallpaperStatus ShowWithSwaybg(const std::vector<OutputPicture>& shows,
                               int startMs = kSwaybgStartMs);

// The arguments of the swaybg that shows `picture` stretched on `output`.
QStringList SwaybgArguments(const QString& output, const QString& picture);

// "swaybg.pids" in our runtime folder (platform::RuntimeFolder): one "<pid> <start time>" line
// per swaybg of ours; empty when there is no such folder.
QString SwaybgListPath();

// Our swaybgs as the list names them, running or not. Ours are taken off the list before they
// are ended: one that ends while it is listed has ended unasked.
std::vector<SwaybgProcess> ListedSwaybgs();

// Our swaybgs that still run, as the list names them.
std::vector<SwaybgProcess> RunningSwaybgs();

// "swaybg <pid>: <its arguments>." for each of ours that runs, for the diagnostic dump.
QStringList DescribeSwaybgs();

// Ends every swaybg of ours and empties the list.
void EndSwaybgs();

} // namespace desktop
