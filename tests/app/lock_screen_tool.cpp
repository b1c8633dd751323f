// Puts the current image on the desktop's lock screen, or gives back what was there, from a
// process of its own: GLib caches the settings store and the schemas once per process, so each
// step of a test against real GSettings runs here, fresh.
//
//   lock_screen_tool install|remove
//       InstallLockScreenPicture with the settings of the test's hive, saved again after.
//       Exits 0 once done; 2 for another command line, or for settings that are not GLib's
//       keyfile store in this process's own XDG_CONFIG_HOME: a test never touches the desktop
//       it runs on.

#include "app/lock_screen_install.h"
#include "settings/vo_settings.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool install = argc == 2 && std::strcmp(argv[1], "install") == 0;
    if (argc != 2 || (!install && std::strcmp(argv[1], "remove") != 0)) {
        std::fputs("usage: lock_screen_tool install|remove\n", stderr);
        return 2;
    }
    if (qgetenv("GSETTINGS_BACKEND") != "keyfile" ||
        qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) {
        std::fputs("lock_screen_tool: GSETTINGS_BACKEND=keyfile and XDG_CONFIG_HOME are needed\n",
                   stderr);
        return 2;
    }
    CVOSettings settings;
    settings.LoadFromRegistry();
    InstallLockScreenPicture(settings, install);
    return settings.SaveToRegistry() ? 0 : 1;
}
