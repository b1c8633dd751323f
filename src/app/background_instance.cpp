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
#include "settings/translations.h"
#include "settings/vo_settings.h"

#include <QCoreApplication>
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

// `text` in the user's language.
QString Translated(const char* text) {
    return QCoreApplication::translate("BackgroundInstance", text);
}

// One line of the updater on stderr, after the program's name.
void Say(const QString& line) {
    std::fprintf(stderr, "vantrel-orbilune: %s\n", qUtf8Printable(line));
}

// What the updater does, in one line on stderr. It comes once the termination signals are
// handled and the first render attempt has been made.
void SayWhatItDoes(const CVOSettings& settings) {
    const uint32_t minutes = settings.GetUpdateFreq();
    const bool one = minutes == 1;
    if (settings.GetDisabled() == 1) {
        Say(Translated(one ? QT_TRANSLATE_NOOP("BackgroundInstance",
                                               "renders are disabled (Disabled=1); the settings "
                                               "are read again every %1 minute")
                           : QT_TRANSLATE_NOOP("BackgroundInstance",
                                               "renders are disabled (Disabled=1); the settings "
                                               "are read again every %1 minutes"))
                .arg(minutes));
        return;
    }
    // A home that cannot be written is said at once; every tick tries again.
    const QString problem = CurrentImageFolderProblem(settings.GetAltUpdate() == 1);
    if (!problem.isEmpty()) {
        const QString line =
            Translated(one ? QT_TRANSLATE_NOOP("BackgroundInstance",
                                               "No picture can be made: %1. It is tried again "
                                               "every %2 minute.")
                           : QT_TRANSLATE_NOOP("BackgroundInstance",
                                               "No picture can be made: %1. It is tried again "
                                               "every %2 minutes."))
                .arg(problem)
                .arg(minutes);
        WriteLog(line, settings);
        Say(line);
        return;
    }
    const QString path = GetCurrentImagePath(settings.GetAltUpdate() == 1);
    QString line =
        Translated(one ? QT_TRANSLATE_NOOP("BackgroundInstance", "updating %1 every %2 minute")
                       : QT_TRANSLATE_NOOP("BackgroundInstance", "updating %1 every %2 minutes"))
            .arg(path)
            .arg(minutes);
    if (!HasDisplay())
        line += Translated(
            QT_TRANSLATE_NOOP("BackgroundInstance", " (no display: the wallpaper is not set)"));
    Say(line);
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
    // What it says from here on is in the user's language.
    InstallTranslations(QLocale::system());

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
            Say(Translated(QT_TRANSLATE_NOOP("BackgroundInstance",
                                             "closing once the render in progress ends")));
        platform::RequestStop(kCloseGrace);
        scheduler.Shutdown();
        app.quit();
    });

    // A picture that does not become the wallpaper is said once, not at every update. Without
    // a display the first line says already that no wallpaper is set.
    WallpaperReport report(Say);
    if (HasDisplay())
        QObject::connect(
            &scheduler, &CRenderScheduler::wallpaperApplied, &app,
            [&](const desktop::WallpaperResult& result) { report.Take(result, settings); });

    scheduler.StartBackground();
    // A settings window's OK, or an edit by hand, takes effect at once.
    scheduler.FollowSettingsFile();
    QObject::connect(
        &scheduler, &CRenderScheduler::settingsFollowed, &app, [&](const QStringList& changed) {
            Say(Translated(QT_TRANSLATE_NOOP("BackgroundInstance", "the settings changed (%1)"))
                    .arg(changed.join(QStringLiteral(", "))));
            SayWhatItDoes(settings);
        });
    SayWhatItDoes(settings);
    const int status = app.exec();
    scheduler.Shutdown();
    return status;
}
