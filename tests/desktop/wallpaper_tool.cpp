// Sets the desktop wallpaper from a process of its own, for the tests of the GNOME family
// against real GSettings: a fresh process, whose GLib has cached no folders of another test.
// The environment names the desktop (XDG_CURRENT_DESKTOP), the home and the settings store.
//
//   wallpaper_tool PICTURE
//       ApplyWallpaper of PICTURE with logging on. Exits 0 once done; 2 for another command
//       line, a missing picture, or settings that are neither GLib's keyfile store in this
//       process's own XDG_CONFIG_HOME nor dconf with a profile file of the test's own
//       (DCONF_PROFILE an absolute path): a test never touches the desktop it runs on.

#include "desktop/apply_wallpaper.h"
#include "settings/vo_settings.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: wallpaper_tool PICTURE\n", stderr);
        return 2;
    }
    const QString picture = QString::fromLocal8Bit(argv[1]);
    if (!QFileInfo(picture).isFile()) {
        std::fprintf(stderr, "wallpaper_tool: no picture at %s\n", argv[1]);
        return 2;
    }
    const QByteArray backend = qgetenv("GSETTINGS_BACKEND");
    const bool ownKeyfile = backend == "keyfile" && !qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME");
    const bool ownDconf = backend == "dconf" && qgetenv("DCONF_PROFILE").startsWith('/');
    if (!ownKeyfile && !ownDconf) {
        std::fputs("wallpaper_tool: GSETTINGS_BACKEND=keyfile and XDG_CONFIG_HOME, or "
                   "GSETTINGS_BACKEND=dconf and an absolute DCONF_PROFILE, are needed\n",
                   stderr);
        return 2;
    }
    CVOSettings settings;
    settings.SetEnableLog(1);
    ApplyWallpaper(desktop::WallpaperPictures{picture, {}}, settings);
    return 0;
}
