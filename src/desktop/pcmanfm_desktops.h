#pragma once

#include "desktop/wallpaper_pictures.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace desktop {

// pcmanfm draws a desktop window per monitor, each with its own settings in
// ~/.config/pcmanfm/<profile>/desktop-items-<n>.conf, and its command line reaches only the
// first. A desktop after the first reads its file only when it starts; after that it reloads
// its picture when the current workspace is announced, if its picture is set per workspace and
// the file's modification time has changed (to the second). So each later desktop is given a link
// of its own that always names the newest picture of its monitor, its file names that link for
// every workspace, and the root window's _NET_CURRENT_DESKTOP is announced again after each render.

// `text` (a desktop-items file) with its desktop group ("[*]") set to show `picture` stretched
// on each of `workspaces` workspaces, picture per workspace; every other line as it was.
QString WithPicturePerWorkspace(const QString& text, const QString& picture, int workspaces);

// One of pcmanfm's desktops and the picture it is to show.
struct PcmanfmDesktop {
    int index = 0;   // n of desktop-items-<n>.conf
    QString monitor; // the monitor (or output) its window covers
    QString picture; // that monitor's picture
};

// What handing the later desktops their pictures came to.
struct PcmanfmDesktopsResult {
    QStringList reached; // the monitors whose desktops show their picture now
    QStringList waiting; // those whose desktops take it from pcmanfm's next start
    QString failure;     // why a desktop's file or link could not be written; empty when none
};

// The running pcmanfm's desktops.
struct PcmanfmDesktops {
    QString profileDir; // ~/.config/pcmanfm/<the profile it runs with>
    qint64 started = 0; // when it started, in seconds since the epoch; 0 when unknown
    int windows = 0;    // its desktop windows
    int workspaces = 1; // the window manager's workspaces
    // The desktops whose windows cover a monitor exactly, the first desktop's first when it
    // does.
    std::vector<PcmanfmDesktop> desktops;
};

// How many desktop windows pcmanfm shows on X (WM_CLASS pcmanfm); 0 without X.
int CountPcmanfmDesktopWindows();

// pcmanfm's desktop windows on X, in the order it made them, matched to the monitors whose
// geometry they cover exactly; without pictures per monitor, each window over an output shows
// `picture`.
PcmanfmDesktops FindPcmanfmDesktops(const std::vector<MonitorPicture>& monitors,
                                    const QString& picture);

// Points each desktop's link after the first at its picture, writes its file where it does
// not yet name the link, and announces the current workspace so that the desktops that read
// their files reload. The first desktop is left to pcmanfm's command line.
PcmanfmDesktopsResult ShowOnLaterDesktops(const PcmanfmDesktops& found);

} // namespace desktop
