# The Debian package (`make deb`): CPack's DEB generator packs what `cmake --install` puts under
# /usr, for the machine's architecture. The libraries it needs come from the programs
# themselves (dpkg-shlibdeps); the packages it runs are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel-orbilune)
set(CPACK_PACKAGE_VENDOR "Vantrel Software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Installed as `cmake --install` with the prefix /usr below a staging root (DESTDIR), so the
# user service and the desktop entries name /usr/bin, not the staging root.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};program;/")
set(CPACK_PACKAGE_CONTACT "${VO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # vantrel-orbilune_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wallpaper showing the Earth lit by the Sun now")
# The extended description, below the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vantrel Orbilune keeps the desktop wallpaper showing the whole Earth lit by
the Sun at this moment: a day map and a city-lights night map joined across a
twilight band, with optional clouds, country borders, time zones, named places
and a marker at your own position. It sets the picture on GNOME, MATE,
Cinnamon, KDE Plasma, Xfce, LXQt, LXDE, sway, Hyprland and plain X window
managers.

The package holds the settings window and background updater
(vantrel-orbilune), a command-line renderer for any moment and size
(vantrel-orbilune-render) and a screen saver for xscreensaver
(vantrel-orbilune-screensaver).")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load at run time, which dpkg-shlibdeps cannot see in them:
# - libcurl4 holds libcurl.so.4, the soname the downloads open with dlopen (clouds, position);
#   ca-certificates, the certificates their HTTPS is checked against;
# - qt6-image-formats-plugins, Qt's TIFF and WebP readers, for the maps the file dialogs offer;
# - fonts-dejavu-core, the family the labels fall back to (fonts-dejavu-extra adds its italic);
# - tzdata, the time zones' reference points the "You are here" marker falls back to;
# - xdg-utils opens the help pages and links; qt6-wayland lets the windows open on a Wayland
#   session.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4 (>= 7.85), ca-certificates, qt6-image-formats-plugins, fonts-dejavu-core, tzdata, xdg-utils, qt6-wayland")
# The desktop's style and colours for the settings window on the GNOME family, the italic of
# the fallback family; xscreensaver runs the screen saver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
# Qt's own texts (message box buttons, the font and colour dialogs) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# What a package holds is owned by root and has the modes Debian expects; the programs lose
# their debugging symbols.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
