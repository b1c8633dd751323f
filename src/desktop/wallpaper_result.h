#pragma once

#include <QString>
#include <QStringList>

namespace desktop {

// Whether the desktop shows a picture after the wallpaper step.
enum class WallpaperShown {
    Shown,      // a desktop took the picture
    Failed,     // no way took it: the screen keeps what it showed
    CannotTell, // a way was given the picture but cannot know that it shows (a desktop that did
                // not answer in time, the X root window under a desktop window)
};

// What the wallpaper step of one live render came to. Header only: the render pipeline
// carries it without linking the desktops.
struct WallpaperResult {
    WallpaperShown shown = WallpaperShown::Failed;
    QString desktop; // the desktop found: its way's name ("KDE Plasma"), else as the session
                     // names it ("Deepin")
    QString reason;  // when not shown: the last way's sentence saying why
    // When shown: what set the picture ("plasmashell", "the X root window"), the monitors it
    // was set on (empty when they have no names), and the file the desktop was handed (the
    // primary monitor's, or the whole desktop's).
    QString means = {};
    QStringList monitors = {};
    QString shows = {};

    bool IsShown() const { return shown == WallpaperShown::Shown; }
};

} // namespace desktop
