#pragma once

#include <QString>

namespace platform {

// The per-user folders the program keeps its files in, by the XDG base-directory rules.
enum class SpecialFolder {
    LocalAppData, // $XDG_DATA_HOME, default ~/.local/share
    Config,       // $XDG_CONFIG_HOME, default ~/.config
    Desktop,      // XDG_DESKTOP_DIR of user-dirs.dirs, default ~/Desktop
    Wallpapers,   // $XDG_DATA_HOME/backgrounds
};

// The folder's path without a trailing slash, created when missing (0700, with any missing folder
// above it); empty when it cannot be found or created.
QString GetSpecialFolderPath(SpecialFolder folder);

// Where the folder is, without a trailing slash, whether or not it exists or can be created;
// empty when nothing names it (the variables that would are unset or not absolute).
QString SpecialFolderLocation(SpecialFolder folder);

} // namespace platform
