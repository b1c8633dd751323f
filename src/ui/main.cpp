// vantrel-orbilune: with exactly "/s" the background updater, otherwise the settings window.

#include "app/background_instance.h"
#include "app/updater_autostart.h"
#include "app/vantrel_orbilune_app.h"
#include "platform/file_name.h"
#include "platform/named_lock.h"
#include "platform/termination_signals.h"
#include "ui/settings_window_app.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << platform::FileNameText(argv[i]);
    if (CVantrelOrbiluneApp::IsBackgroundCommandLine(arguments)) {
        // The updater closes the orderly way on SIGTERM from its first moment on.
        platform::TerminationSignals::BlockEarly();
        // Tells settings windows that an updater runs; never keeps another from running.
        const platform::NamedLock running(QString::fromLatin1(kUpdaterLockName),
                                          platform::NamedLock::Mode::Shared);
        return RunBackgroundInstance(argc, argv);
    }
    return RunSettingsWindow(argc, argv);
}
