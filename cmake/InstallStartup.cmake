# Runs while installing (install(SCRIPT) from Install.cmake), when CMAKE_INSTALL_PREFIX is the
# prefix being installed to. Writes the systemd user service and the autostart entry so that
# both start the updater in that prefix's bin folder:
#   <prefix>/lib/systemd/user/vantrel-orbilune.service, or for a prefix inside the home folder
#   <prefix>/share/systemd/user/ (~/.local/share/systemd/user is where systemd looks there)
#   <prefix>/share/vantrel-orbilune/vantrel-orbilune-updater.desktop
#   <prefix>/share/applications/vantrel-orbilune.desktop (the settings window in the menu)
# Set by Install.cmake: VO_SOURCE_DIR, VO_INSTALL_BINDIR, VO_INSTALL_DATADIR.

# The command lines name the program in one word: quoted when the path holds a space or a
# character a shell would read, "%" doubled. A path with a double quote, backslash, backquote,
# dollar sign or control character has no single spelling that both formats read alike (and
# CMake itself takes a backslash in a path for a folder separator), so it is refused here,
# before anything is copied.
if("${CMAKE_INSTALL_PREFIX}/${VO_INSTALL_BINDIR}" MATCHES "[\"\\\\`$\n\r\t]")
    message(FATAL_ERROR "Cannot install to \"${CMAKE_INSTALL_PREFIX}\": the user service and the "
                        "autostart entry could not name a program in a folder whose path holds a "
                        "double quote, backslash, backquote, dollar sign or control character. "
                        "Nothing was installed; choose another prefix.")
endif()

# The prefix as the installed files name it: absolute (a relative --prefix is taken from the
# current folder, as CMake installs the files there), without DESTDIR. The root folder is the
# empty prefix (CMake passes `--prefix /` on as such).
if(CMAKE_INSTALL_PREFIX STREQUAL "" OR CMAKE_INSTALL_PREFIX STREQUAL "/")
    set(vo_prefix "")
else()
    get_filename_component(vo_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
endif()
set(vo_updater "${vo_prefix}/${VO_INSTALL_BINDIR}/vantrel-orbilune")

string(REPLACE "%" "%%" VO_UPDATER_WORD "${vo_updater}")
if(VO_UPDATER_WORD MATCHES "[ '<>~|&;*?#()]")
    set(VO_UPDATER_WORD "\"${VO_UPDATER_WORD}\"")
endif()
set(VO_SETTINGS_WORD "${VO_UPDATER_WORD}") # the same program opens the settings window

# Where systemd looks for user services: $XDG_DATA_HOME/systemd/user (~/.local/share/...), the
# $XDG_DATA_DIRS, and the system's own folders.
set(vo_home "$ENV{HOME}")
set(vo_in_home FALSE)
if(vo_home AND NOT vo_home STREQUAL "/")
    cmake_path(IS_PREFIX vo_home "${vo_prefix}" NORMALIZE vo_in_home)
endif()
if(vo_in_home)
    set(vo_unit_dir "${vo_prefix}/${VO_INSTALL_DATADIR}/systemd/user")
else()
    set(vo_unit_dir "${vo_prefix}/lib/systemd/user")
endif()
set(vo_data_home "$ENV{XDG_DATA_HOME}")
if(NOT vo_data_home)
    set(vo_data_home "${vo_home}/.local/share")
endif()
set(vo_data_dirs "$ENV{XDG_DATA_DIRS}")
if(NOT vo_data_dirs)
    set(vo_data_dirs "/usr/local/share:/usr/share")
endif()
string(REPLACE ":" ";" vo_data_dirs "${vo_data_home}:${vo_data_dirs}")
set(vo_searched /usr/local/lib/systemd/user /usr/lib/systemd/user /lib/systemd/user)
foreach(dir IN LISTS vo_data_dirs)
    if(dir)
        list(APPEND vo_searched "${dir}/systemd/user")
    endif()
endforeach()
cmake_path(SET vo_unit_dir_key NORMALIZE "${vo_unit_dir}/")
set(vo_unit_found FALSE)
foreach(dir IN LISTS vo_searched)
    cmake_path(SET dir NORMALIZE "${dir}/")
    if(dir STREQUAL vo_unit_dir_key)
        set(vo_unit_found TRUE)
    endif()
endforeach()

# Writes one file configured from a template under dist/, below DESTDIR, and records it in
# the install manifest as CMake records what it installs (without DESTDIR).
function(vo_install_configured template destination)
    get_filename_component(name "${template}" NAME_WLE)
    set(file "${destination}/${name}")
    message(STATUS "Installing: $ENV{DESTDIR}${file}")
    file(READ "${VO_SOURCE_DIR}/dist/${template}" text)
    string(CONFIGURE "${text}" text @ONLY)
    file(WRITE "$ENV{DESTDIR}${file}" "${text}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}")
    set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

vo_install_configured(vantrel-orbilune.service.in "${vo_unit_dir}")
vo_install_configured(vantrel-orbilune-updater.desktop.in
                      "${vo_prefix}/${VO_INSTALL_DATADIR}/vantrel-orbilune")
vo_install_configured(vantrel-orbilune.desktop.in "${vo_prefix}/${VO_INSTALL_DATADIR}/applications")
if(NOT vo_unit_found)
    message(STATUS "systemd does not look for user services in ${vo_unit_dir}; to start the "
                   "updater at login run: systemctl --user enable --now "
                   "\"${vo_unit_dir}/vantrel-orbilune.service\"")
endif()
