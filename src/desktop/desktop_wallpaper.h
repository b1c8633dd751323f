#pragma once

#include "desktop/compositor_output.h"
#include "desktop/wallpaper_pictures.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace desktop {

// What one wallpaper step came to. A step that handed the picture on but cannot know whether
// the desktop took it (a service that did not answer in time) cannot tell: not a success, and
// not a refusal either, so the picture it was given must stay.
enum class StepOutcome {
    Done,       // the desktop took the picture, or the option
    Failed,     // the desktop refused it, or could not be reached
    CannotTell, // handed on without an answer: the picture given must stay
    // Handed over for good (a background client of our own took the picture, and those with
    // older pictures have ended), but nothing can confirm that it shows: the pictures given
    // before are no longer needed.
    CannotTellOlderMayGo,
};

// The outcome of one wallpaper step, with a negative errno-style code and a sentence saying
// what went wrong when it is not done.
struct WallpaperStatus {
    StepOutcome outcome = StepOutcome::Done;
    long code = 0;
    QString reason;

    bool Ok() const { return outcome == StepOutcome::Done; }
    bool Uncertain() const {
        return outcome == StepOutcome::CannotTell || outcome == StepOutcome::CannotTellOlderMayGo;
    }
    bool OlderReleased() const { return outcome == StepOutcome::CannotTellOlderMayGo; }
    static WallpaperStatus Failure(long code, QString reason) {
        return {StepOutcome::Failed, code, std::move(reason)};
    }
    static WallpaperStatus CannotTell(long code, QString reason) {
        return {StepOutcome::CannotTell, code, std::move(reason)};
    }
    static WallpaperStatus Unconfirmed(long code, QString reason) {
        return {StepOutcome::CannotTellOlderMayGo, code, std::move(reason)};
    }
};

// How the picture covers the screen: stretched over each monitor, or, for the picture of the
// whole desktop, spanned over all monitors together.
enum class WallpaperStyle { Stretch, Span };

// The running desktop's own wallpaper setting: options and picture are gathered first and
// handed to the desktop together by ApplyChanges. One class per way of setting it (GSettings,
// Plasma, xfconf, sway, the X11 root window, ...); desktop_choice.h picks the one that applies.
class DesktopWallpaper {
public:
    virtual ~DesktopWallpaper() = default;

    // The facility's name as the diagnostic log shows it, e.g. "GSettings
    // org.gnome.desktop.background".
    virtual QString Name() const = 0;
    // What sets the picture, as the user knows it, for the line that says how the wallpaper was
    // set ("set through <this>"): the facility's name unless told otherwise.
    virtual QString SetThrough() const { return Name(); }
    // Which of `monitors` (named, the primary first) the picture reaches: all of them unless
    // told otherwise.
    virtual QStringList MonitorsReached(const QStringList& monitors) const { return monitors; }

    virtual WallpaperStatus SetWallpaperOptions(WallpaperStyle style);
    // Remembers the picture; fails when the file cannot be read.
    virtual WallpaperStatus SetWallpaper(const QString& imagePath);
    // Whether the desktop takes a picture per monitor. Those that do not are handed the whole
    // desktop's picture, spanned, when the monitors have pictures of their own.
    virtual bool TakesMonitorPictures() const { return false; }
    // Whether the desktop can span one picture over all monitors together. One that cannot is
    // handed the primary monitor's own picture, stretched over each monitor, in place of the
    // whole desktop's.
    virtual bool SpansPictures() const { return true; }
    // Whether the desktop shows one window over all monitors together and stretches its one
    // picture over that window: with several monitors it takes the whole desktop's picture,
    // whether the monitors are alike or not, so that each shows its own.
    virtual bool OneWindowOverAllMonitors() const { return false; }
    // Remembers each monitor's picture (in place of SetWallpaper); fails when a file cannot be
    // read or the desktop takes only one picture.
    virtual WallpaperStatus SetMonitorWallpapers(const std::vector<MonitorPicture>& pictures);
    // The compositor's outputs as the render was measured with them: a way that asks the
    // compositor for its outputs goes by this answer instead of asking again. Others ignore it.
    virtual void UseOutputs(SharedOutputs answer) { (void)answer; }
    // Makes the desktop show the picture.
    virtual WallpaperStatus ApplyChanges() = 0;

    // The desktop's wallpaper settings as "name: value." lines, values whole.
    virtual QStringList DumpState() const = 0;

protected:
    QString m_imagePath;
    std::vector<MonitorPicture> m_monitorPictures; // empty: m_imagePath on every monitor
};

} // namespace desktop
