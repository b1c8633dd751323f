#include "ui/settings_window_app.h"

#include "ui/program_files.h"
#include "ui/vantrel_orbilune_dlg.h"

#include <QApplication>

#include <cstdio>

int RunSettingsWindow(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("vantrel-orbilune: there is no display to show the settings window on; "
                   "the background updater is \"vantrel-orbilune /s\".\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("vantrel-orbilune"));
    QApplication::setWindowIcon(ApplicationIcon());
    CVantrelOrbiluneDlg window;
    window.exec();
    return 0;
}
