// vantrel-orbilune-screensaver: shows the current image, reloaded at half the updater's
// period, full screen, inside a window the screen-saver host gives, or over the root window;
// "/c" shows where its settings are.

#include "platform/named_lock.h"
#include "platform/termination_signals.h"
#include "screensaver/saver_command_line.h"
#include "screensaver/saver_config_dlg.h"
#include "screensaver/screen_saver.h"
#include "settings/screen_saver_values.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

int RunConfiguration(int argc, char** argv) {
    QApplication app(argc, argv);
    CSaverConfigDlg dialog;
    dialog.exec();
    return 0;
}

int RunScreenSaver(const SaverCommand& command, int argc, char** argv) {
    // A window to draw in is an X window.
    if (command.mode != SaverCommand::Mode::FullScreen)
        qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    // Tells the updater that the full-screen window in front is ours; any number of screen
    // savers (a preview and the real one) hold it at once.
    const platform::NamedLock running(QString::fromLatin1(kScreenSaverLockName),
                                      platform::NamedLock::Mode::Shared);
    platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::terminationRequested, &app,
                     [] { QCoreApplication::exit(0); });
    CScreenSaver saver(command, ReadScreenSaverValues());
    if (!saver.Start())
        return 1;
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    // SIGTERM ends the screen saver the orderly way from its first moment on.
    platform::TerminationSignals::BlockEarly();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto command = ParseSaverCommand(arguments, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    if (!command) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(SaverUsage()));
        return 2;
    }
    if (command->mode == SaverCommand::Mode::Configure)
        return RunConfiguration(argc, argv);
    return RunScreenSaver(*command, argc, argv);
}
