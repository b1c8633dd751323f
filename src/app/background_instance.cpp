#include "app/background_instance.h"

#include "app/compositor_screen.h"
#include "app/render_scheduler.h"
#include "app/wallpaper_report.h"
#include "desktop/desktop_return_watch.h"
#include "platform/freed_memory.h"
#include "platform/fullscreen_watcher.h"
#include "platform/platform_plugin.h"
#include "platform/sleep_watcher.h"
#include "platform/stop_request.h"
#include "platform/termination_signals.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>

namespace {

// How long a render in progress at SIGTERM may go on as usual (a render takes well under a
// second); then what it still waits for is given up.
constexpr std::chrono::seconds kCloseGrace{3};

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// What the updater does, in one line on stderr. It comes once the termination signals are
// handled and the first render attempt has been made.
void SayWhatItDoes(const CVOSettings& settings) {
    const uint32_t minutes = settings.GetUpdateFreq();
    const char* plural = minutes == 1 ? "" : "s";
    if (settings.GetDisabled() == 1) {
        std::fprintf(stderr,
                     "vantrel-orbilune: renders are disabled (Disabled=1); the settings are read "
                     "again every %u minute%s\n",
                     minutes, plural);
        return;
    }
    // A home that cannot be written is said at once; every tick tries again.
    const QString problem = CurrentImageFolderProblem(settings.GetAltUpdate() == 1);
    if (!problem.isEmpty()) {
        const QString line =
            QStringLiteral("No picture can be made: %1. It is tried again every %2 minute%3.")
                .arg(problem)
                .arg(minutes)
                .arg(QLatin1String(plural));
        WriteLog(line, settings);
        std::fprintf(stderr, "vantrel-orbilune: %s\n", qUtf8Printable(line));
        return;
    }
    const QString path = GetCurrentImagePath(settings.GetAltUpdate() == 1);
    std::fprintf(stderr, "vantrel-orbilune: updating %s every %u minute%s%s\n",
                 qUtf8Printable(path), minutes, plural,
                 HasDisplay() ? "" : " (no display: the wallpaper is not set)");
}

} // namespace

int RunBackgroundInstance(int argc, char** argv) {
    platform::TerminationSignals::BlockEarly();
    // Between renders the updater holds only what it uses: each render's pictures go back to
    // the system when freed.
    platform::GiveLargeBlocksBackWhenFreed();
    // Qt ends the process when its platform plugin is missing or finds no display, so the
    // updater picks one that starts: Wayland, X11, or (without a display, where it still
    // renders its image) Qt's offscreen platform.
    const platform::PlatformChoice platform =
        platform::ChoosePlatform(platform::DisplayFacts::FromProcess(), true);
    if (!platform.Usable()) {
        std::fprintf(stderr, "vantrel-orbilune: cannot start: %s.\n",
                     qUtf8Printable(platform.note));
        return 1;
    }
    if (!platform.note.isEmpty())
        std::fprintf(stderr, "vantrel-orbilune: %s; running on Qt's \"%s\" platform instead.\n",
                     qUtf8Printable(platform.note), qUtf8Printable(platform.plugin));
    qputenv("QT_QPA_PLATFORM", platform.plugin.toLocal8Bit());
    QGuiApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    // Settings as loaded, written back (so every value exists), loaded again. No backup copy:
    // closing writes nothing back.
    CVOSettings settings;
    settings.LoadFromRegistry();
    settings.SaveToRegistry();
    settings.LoadFromRegistry();

    CRenderScheduler scheduler(settings);
    // Qt's offscreen screen is a made-up one, and on Wayland Qt rounds fractional scales up:
    // there the desktop tells the monitors.
    SessionScreens screens(desktop::DesktopSession::FromProcess(), platform.plugin == u"offscreen",
                           [](const QString& line) {
                               std::fprintf(stderr, "vantrel-orbilune: %s\n", qUtf8Printable(line));
                           });
    if (!platform.plugin.startsWith(u"xcb"))
        scheduler.SetScreenMeasure([&screens] { return screens.Measure(); });
    // A full-screen application that is open already counts from the first attempt on.
    platform::FullScreenWatcher fullScreen;
    if (fullScreen.isFullScreen())
        scheduler.OnFullScreenApp(true);
    QObject::connect(&fullScreen, &platform::FullScreenWatcher::fullScreenChanged, &scheduler,
                     &CRenderScheduler::OnFullScreenApp);
    platform::SleepWatcher sleep;
    QObject::connect(&sleep, &platform::SleepWatcher::resumed, &scheduler,
                     &CRenderScheduler::UpdateTick);
    // A render at once when the monitors change.
    scheduler.FollowScreens();
    // A desktop that starts, restarts or makes a new monitor's desktop shows its own default
    // until it is handed the picture: it gets the last render's at once.
    desktop::DesktopReturnWatch desktopReturn;
    if (HasDisplay())
        QObject::connect(&desktopReturn, &desktop::DesktopReturnWatch::desktopAppeared, &scheduler,
                         &CRenderScheduler::HandOverAgain);

    // Closing writes nothing back: the settings a settings window saved meanwhile stay.
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::terminationRequested, &app, [&] {
        // A render in progress is finished first: the user learns why the process is still
        // there. One that takes longer than kCloseGrace gives up the map it decodes or the lock
        // it waits for, so that the process ends within seconds whatever the render was doing.
        if (scheduler.renderRunning())
            std::fprintf(stderr, "vantrel-orbilune: closing once the render in progress ends\n");
        platform::RequestStop(kCloseGrace);
        scheduler.Shutdown();
        app.quit();
    });

    // A picture that does not become the wallpaper is said once, not at every update. Without
    // a display the first line says already that no wallpaper is set.
    WallpaperReport report([](const QString& line) {
        std::fprintf(stderr, "vantrel-orbilune: %s\n", qUtf8Printable(line));
    });
    if (HasDisplay())
        QObject::connect(
            &scheduler, &CRenderScheduler::wallpaperApplied, &app,
            [&](const desktop::WallpaperResult& result) { report.Take(result, settings); });

    scheduler.StartBackground();
    // A settings window's OK, or an edit by hand, takes effect at once.
    scheduler.FollowSettingsFile();
    QObject::connect(&scheduler, &CRenderScheduler::settingsFollowed, &app,
                     [&](const QStringList& changed) {
                         std::fprintf(stderr, "vantrel-orbilune: the settings changed (%s)\n",
                                      qUtf8Printable(changed.join(QStringLiteral(", "))));
                         SayWhatItDoes(settings);
                     });
    SayWhatItDoes(settings);
    const int status = app.exec();
    scheduler.Shutdown();
    return status;
}
