#include "ui/settings_window_app.h"

#include "platform/platform_plugin.h"
#include "ui/program_files.h"
#include "ui/translations.h"
#include "ui/vantrel_orbilune_dlg.h"

#include <QApplication>

#include <cstdio>

int RunSettingsWindow(int argc, char** argv) {
    // Qt ends the process when its platform plugin is missing or finds no display: ask first.
    const platform::PlatformChoice platform =
        platform::ChoosePlatform(platform::DisplayFacts::FromProcess(), false);
    if (!platform.Usable()) {
        std::fprintf(stderr,
                     "vantrel-orbilune: there is no display to show the settings window on (%s); "
                     "the background updater is \"vantrel-orbilune /s\".\n",
                     qUtf8Printable(platform.note));
        return 1;
    }
    if (!platform.note.isEmpty())
        std::fprintf(stderr, "vantrel-orbilune: %s; showing on Qt's \"%s\" platform instead.\n",
                     qUtf8Printable(platform.note), qUtf8Printable(platform.plugin));
    qputenv("QT_QPA_PLATFORM", platform.plugin.toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("vantrel-orbilune"));
    QApplication::setWindowIcon(ApplicationIcon());
    InstallTranslations(QLocale::system());
    CVantrelOrbiluneDlg window;
    window.exec();
    return 0;
}
