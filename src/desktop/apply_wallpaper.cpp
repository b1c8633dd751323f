#include "desktop/apply_wallpaper.h"

#include "desktop/desktop_choice.h"
#include "desktop/wallpaper_files.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <algorithm>

namespace desktop {
namespace {

// "<what> Failed: <number>." and the reason on a line of its own, for a step not done.
void LogFailure(const QString& what, long number, const WallpaperStatus& status,
                const CVOSettings& settings) {
    if (status.Ok())
        return;
    WriteLog(QStringLiteral("%1 Failed: %2.").arg(what).arg(number), settings);
    if (!status.reason.isEmpty())
        WriteLog(status.reason, settings);
}

// A step of the desktop's own setting: "<facility>-><step> Failed: <code>.", the code signed.
void LogStepFailure(const desktop::DesktopWallpaper& desktop, const char* step,
                    const desktop::WallpaperStatus& status, const CVOSettings& settings) {
    LogFailure(desktop.Name() + QStringLiteral("->") + QLatin1String(step), status.code, status,
               settings);
}

// What a way's steps came to: what applying them came to once the picture was set.
StepOutcome Outcome(const WallpaperStatus& set, const WallpaperStatus& applied) {
    return set.Ok() ? applied.outcome : StepOutcome::Failed;
}

// Whether the desktop shows the picture after a way's steps came to `outcome`.
WallpaperShown ShownAfter(StepOutcome outcome) {
    switch (outcome) {
    case StepOutcome::Done:
        return WallpaperShown::Shown;
    case StepOutcome::Failed:
        return WallpaperShown::Failed;
    case StepOutcome::CannotTell:
    case StepOutcome::CannotTellOlderMayGo:
        return WallpaperShown::CannotTell;
    }
    return WallpaperShown::Failed;
}

// The reason of the first step that did not succeed.
QString ReasonOf(std::initializer_list<const WallpaperStatus*> statuses) {
    for (const WallpaperStatus* status : statuses) {
        if (!status->Ok())
            return status->reason;
    }
    return {};
}

// The pictures as a desktop is handed them: each under a fresh name. The whole desktop's
// picture is made and named only when a way asks for it.
class Handed {
public:
    Handed(const WallpaperFiles& files, const WallpaperPictures& pictures)
        : m_files(files), m_pictures(pictures) {
        // When there is no file to give a name to (the save failed and no earlier picture is
        // there), the path itself, as it stands.
        m_one = Fresh(pictures.whole, {});
        for (MonitorPicture monitor : pictures.monitors) {
            monitor.path = Fresh(monitor.path, monitor.monitor);
            m_monitors.push_back(monitor);
        }
    }

    // The primary monitor's picture.
    const QString& One() const { return m_one; }
    // Each monitor's picture; empty when one picture serves every monitor.
    const std::vector<MonitorPicture>& Monitors() const { return m_monitors; }
    bool Alike() const { return m_monitors.empty() || m_pictures.alike; }
    // The whole desktop's picture (the primary's when there are no pictures per monitor, or
    // when the whole one cannot be made).
    const QString& WholeDesktop() {
        if (!m_wholeMade) {
            m_wholeMade = true;
            const QString made = m_pictures.wholeDesktop ? m_pictures.wholeDesktop() : QString();
            m_whole = made.isEmpty() ? m_one : Fresh(made, {});
        }
        return m_whole;
    }
    // Every fresh name made so far.
    const QStringList& FreshNames() const { return m_fresh; }
    // The compositor's outputs as the render was measured with them.
    const SharedOutputs& Outputs() const { return m_pictures.outputs; }

private:
    QString Fresh(const QString& path, const QString& monitor) {
        const QString fresh = m_files.Publish(path, monitor);
        if (fresh.isEmpty())
            return path;
        m_fresh << fresh;
        return fresh;
    }

    const WallpaperFiles& m_files;
    const WallpaperPictures& m_pictures;
    QString m_one, m_whole;
    bool m_wholeMade = false;
    std::vector<MonitorPicture> m_monitors;
    QStringList m_fresh;
};

// Hands the pictures over: one per monitor where the desktop takes that; else one picture
// stretched over each monitor where the monitors show the same picture (or the desktop cannot
// span one), and the whole desktop's picture spanned where they differ or where the desktop
// is one window over all of them. *shows is the file handed (the primary monitor's where each
// has its own).
WallpaperStatus HandOver(DesktopWallpaper& desktop, Handed& handed, const CVOSettings& settings,
                         QString* shows) {
    const bool perMonitor = !handed.Monitors().empty() && desktop.TakesMonitorPictures();
    const bool spanned =
        !perMonitor && !handed.Monitors().empty() &&
        (desktop.OneWindowOverAllMonitors() || (!handed.Alike() && desktop.SpansPictures()));
    const WallpaperStatus options =
        desktop.SetWallpaperOptions(spanned ? WallpaperStyle::Span : WallpaperStyle::Stretch);
    LogStepFailure(desktop, "SetWallpaperOptions", options, settings);
    *shows = perMonitor ? handed.Monitors().front().path
             : spanned  ? handed.WholeDesktop()
                        : handed.One();
    const WallpaperStatus set =
        perMonitor ? desktop.SetMonitorWallpapers(handed.Monitors()) : desktop.SetWallpaper(*shows);
    LogStepFailure(desktop, "SetWallpaper", set, settings);
    return set;
}

// The desktop's own setting, step by step; a failing step never stops the later ones.
StepOutcome ApplyPreferred(DesktopWallpaper& desktop, Handed& handed, const CVOSettings& settings,
                           const DesktopWallpaper* rootForDump, QString* reason, QString* shows) {
    desktop.UseOutputs(handed.Outputs());
    DumpDesktopState(desktop, rootForDump, settings);
    const WallpaperStatus set = HandOver(desktop, handed, settings, shows);
    const WallpaperStatus applied = desktop.ApplyChanges();
    LogStepFailure(desktop, "ApplyChanges", applied, settings);
    DumpDesktopState(desktop, rootForDump, settings);
    *reason = ReasonOf({&set, &applied});
    return Outcome(set, applied);
}

// The root window: one call, one line when it does not show the picture. It takes each
// monitor's picture at its place where the monitors have their own.
WallpaperShown ApplyFallback(DesktopWallpaper& root, const Handed& handed,
                             const CVOSettings& settings, QString* reason, QString* shows) {
    WallpaperStatus status = root.SetWallpaperOptions(WallpaperStyle::Stretch);
    *shows = handed.Monitors().empty() ? handed.One() : handed.Monitors().front().path;
    if (status.Ok())
        status = handed.Monitors().empty() || !root.TakesMonitorPictures()
                     ? root.SetWallpaper(handed.One())
                     : root.SetMonitorWallpapers(handed.Monitors());
    const WallpaperStatus set = status;
    if (status.Ok())
        status = root.ApplyChanges();
    if (status.Ok())
        return WallpaperShown::Shown;
    // The root window's line gives the error's number, without a sign.
    LogFailure(root.Name(), qAbs(status.code), status, settings);
    *reason = status.reason;
    return ShownAfter(Outcome(set, status));
}

// What set the picture, on which monitors, and the file handed, for the line that says so.
void Describe(WallpaperResult& result, const DesktopWallpaper& way, const QString& shows,
              const WallpaperPictures& pictures) {
    result.means = way.SetThrough();
    QStringList monitors = pictures.screens;
    if (monitors.isEmpty()) {
        for (const MonitorPicture& monitor : pictures.monitors)
            monitors << monitor.monitor;
    }
    result.monitors = way.MonitorsReached(monitors);
    result.shows = shows;
}

// The desktop found, for messages: the way's name where the session names that desktop or
// names none, else as the session names it (a desktop we do not know).
QString FoundDesktop(const DesktopSession& session) {
    const DesktopWay* way = ChooseDesktopWay(session);
    const bool named =
        way && std::any_of(session.names.begin(), session.names.end(),
                           [&](const QString& name) { return way->sessionNames.contains(name); });
    if (way && (named || session.describedName.isEmpty()))
        return way->name;
    return session.Described();
}

} // namespace

WallpaperBackends WallpaperBackends::FromProcess() {
    const DesktopSession session = DesktopSession::FromProcess();
    return {FoundDesktop(session), [session] { return CreateDesktopWallpaper(session); },
            [session] { return CreateRootWindowWallpaper(session); }};
}

QString WallpaperFilesFolder() {
    const QString data = GetAppDataFolderPath();
    return data.isEmpty() ? QString() : data + QStringLiteral("/Wallpapers");
}

WallpaperResult ApplyWallpaper(const WallpaperPictures& pictures, const CVOSettings& settings,
                               const WallpaperBackends& backends) {
    const WallpaperFiles files(WallpaperFilesFolder());
    // One wallpaper step at a time among the user's processes: from the fresh names to the
    // removal of older ones, so that another updater's picture is always either older than the
    // pictures set here (and no longer shown) or set after them.
    const std::unique_ptr<platform::FileLock> lock = files.Lock();
    WallpaperResult result;
    result.desktop = backends.desktopName;
    // A lock another process keeps (one stopped half way, say) holds this step back no longer
    // than its patience: the picture is then not handed on, and every file stays as it was.
    if (lock->state() == platform::FileLockState::TimedOut ||
        lock->state() == platform::FileLockState::Stopped) {
        result.reason =
            lock->state() == platform::FileLockState::Stopped
                ? QStringLiteral("the program is closing")
                : QStringLiteral("another process has held the wallpaper lock %1 for %2 seconds")
                      .arg(files.LockPath())
                      .arg(WallpaperFiles::kLockPatience.count());
        WriteLog(QStringLiteral("The wallpaper step was given up: %1.").arg(result.reason),
                 settings);
        return result;
    }
    Handed handed(files, pictures);

    bool desktopRefused = false;
    if (std::unique_ptr<DesktopWallpaper> desktop =
            backends.preferred ? backends.preferred() : nullptr) {
        const std::unique_ptr<DesktopWallpaper> rootForDump =
            backends.fallback ? backends.fallback() : nullptr;
        QString shows;
        const StepOutcome outcome =
            ApplyPreferred(*desktop, handed, settings, rootForDump.get(), &result.reason, &shows);
        result.shown = ShownAfter(outcome);
        if (result.shown == WallpaperShown::Shown)
            Describe(result, *desktop, shows, pictures);
        const QString name = desktop->Name();
        desktop.reset();
        WriteLog(QStringLiteral("%1 Ref Count: 0.").arg(name), settings);
        if (outcome == StepOutcome::Done || outcome == StepOutcome::CannotTellOlderMayGo)
            files.RemoveOlderThan(handed.FreshNames());
        // A desktop that did not answer may still take the pictures: they stay, and so do the
        // older ones, until a later picture shows (or the desktop let go of them).
        if (result.shown != WallpaperShown::Failed)
            return result;
        desktopRefused = true;
    }

    // The root window takes each monitor's picture at its place, or the one picture.
    const std::unique_ptr<DesktopWallpaper> root =
        backends.fallback ? backends.fallback() : nullptr;
    QString rootReason, rootShows;
    const WallpaperShown rootShown =
        root ? ApplyFallback(*root, handed, settings, &rootReason, &rootShows)
             : WallpaperShown::Failed;
    // The root window keeps its own copy of the pixels. A desktop that refused the new files
    // still shows older ones, which must stay.
    if (rootShown != WallpaperShown::Failed && !desktopRefused) {
        files.RemoveOlderThan(handed.FreshNames());
    } else {
        for (const QString& fresh : handed.FreshNames())
            files.Remove(fresh);
    }
    if (!desktopRefused || rootShown != WallpaperShown::Failed) {
        result.shown = rootShown;
        result.reason = rootReason;
        if (rootShown == WallpaperShown::Shown)
            Describe(result, *root, rootShows, pictures);
    }
    return result;
}

WallpaperResult ApplyWallpaper(const QString& path, const CVOSettings& settings,
                               const WallpaperBackends& backends) {
    return ApplyWallpaper(WallpaperPictures{path, {}}, settings, backends);
}

} // namespace desktop

desktop::WallpaperResult ApplyWallpaper(const desktop::WallpaperPictures& pictures,
                                        const CVOSettings& settings) {
    return desktop::ApplyWallpaper(pictures, settings, desktop::WallpaperBackends::FromProcess());
}

void DumpDesktopState(const desktop::DesktopWallpaper& desktop, const CVOSettings& settings) {
    if (settings.GetEnableLog() != 1)
        return;
    const std::unique_ptr<desktop::DesktopWallpaper> root =
        desktop::CreateRootWindowWallpaper(desktop::DesktopSession::FromProcess());
    DumpDesktopState(desktop, root.get(), settings);
}

void DumpDesktopState(const desktop::DesktopWallpaper& desktop,
                      const desktop::DesktopWallpaper* rootWindow, const CVOSettings& settings) {
    if (settings.GetEnableLog() != 1)
        return;
    WriteLog(QStringLiteral("Begin %1 Dump").arg(desktop.Name()), settings);
    for (const QString& line : desktop.DumpState())
        WriteLog(line, settings);
    WriteLog(QStringLiteral("End %1 Dump").arg(desktop.Name()), settings);
    if (rootWindow == nullptr)
        return;
    WriteLog(QStringLiteral("Begin %1 Dump").arg(rootWindow->Name()), settings);
    for (const QString& line : rootWindow->DumpState())
        WriteLog(line, settings);
    WriteLog(QStringLiteral("End %1 Dump").arg(rootWindow->Name()), settings);
}
