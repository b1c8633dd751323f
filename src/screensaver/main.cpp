// vantrel-orbilune-screensaver: shows the current image, reloaded at half the updater's
// period, full screen, inside a window the screen-saver host gives, or over the root window;
// "/c" shows where its settings are.

#include "platform/named_lock.h"
#include "platform/platform_plugin.h"
#include "platform/termination_signals.h"
#include "screensaver/saver_command_line.h"
#include "screensaver/saver_config_dlg.h"
#include "screensaver/screen_saver.h"
#include "settings/screen_saver_values.h"
#include "settings/translations.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <optional>

namespace {

// The platform plugin to start Qt with, or nothing (and a line on stderr saying why): Qt ends
// the process when its plugin is missing or finds no display. A window to draw in, given or
// the root window, is an X window; full screen and the settings go on any display.
std::optional<QString> ChooseDisplay(SaverCommand::Mode mode) {
    const platform::DisplayFacts facts = platform::DisplayFacts::FromProcess();
    if (mode == SaverCommand::Mode::FullScreen || mode == SaverCommand::Mode::Configure) {
        const platform::PlatformChoice choice = platform::ChoosePlatform(facts, false);
        if (choice.Usable() && !choice.note.isEmpty())
            std::fprintf(stderr,
                         "vantrel-orbilune-screensaver: %s; showing on Qt's \"%s\" platform.\n",
                         qUtf8Printable(choice.note), qUtf8Printable(choice.plugin));
        if (choice.Usable())
            return choice.plugin;
        std::fprintf(stderr, "vantrel-orbilune-screensaver: there is no display to show on: %s.\n",
                     qUtf8Printable(choice.note));
        return std::nullopt;
    }
    const QString why = platform::PlatformUnusableReason(facts, QStringLiteral("xcb"));
    if (why.isEmpty())
        return QStringLiteral("xcb");
    std::fprintf(stderr, "vantrel-orbilune-screensaver: there is no X window to draw in: %s.\n",
                 qUtf8Printable(why));
    return std::nullopt;
}

int RunConfiguration(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallTranslations(QLocale::system()); // the dialog in the user's language
    CSaverConfigDlg dialog;
    dialog.exec();
    return 0;
}

int RunScreenSaver(const SaverCommand& command, int argc, char** argv) {
    QGuiApplication app(argc, argv);
    InstallTranslations(QLocale::system()); // what it says in the user's language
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
    const std::optional<QString> display = ChooseDisplay(command->mode);
    if (!display)
        return 1;
    qputenv("QT_QPA_PLATFORM", display->toLocal8Bit());
    if (command->mode == SaverCommand::Mode::Configure)
        return RunConfiguration(argc, argv);
    return RunScreenSaver(*command, argc, argv);
}
