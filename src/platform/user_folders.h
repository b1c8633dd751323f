#pragma once

#include <QString>

namespace platform {

// The per-user folders that the Windows shell's special folders stand for.
enum class SpecialFolder {
    LocalAppData, // $XDG_DATA_HOME, default ~/.local/share
    Config,       // $XDG_CONFIG_HOME, default ~/.config
    Desktop,      // XDG_DESKTOP_DIR of user-dirs.dirs, default ~/Desktop
    Wallpapers,   // $XDG_DATA_HOME/backgrounds
};

// The folder's path without a trailing slash, created when missing (as the shell's create flag
// does); empty when it cannot be found or created.
QString GetSpecialFolderPath(SpecialFolder folder);

} // namespace platform
