#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// How the screen saver was asked to run, from its command line and environment.
struct SaverCommand {
    enum class Mode {
        FullScreen, // no argument or "/s": over every screen, ending on user input
        InWindow,   // "-window-id ID", "/p ID" or XSCREENSAVER_WINDOW: inside a given X window
        Root,       // "-root": over the root window
        Configure,  // "/c": the configuration dialog
    };
    Mode mode = Mode::FullScreen;
    uint32_t windowId = 0; // the X window of InWindow
};

// The usage line printed for a command line that is not understood.
QString SaverUsage();

// Reads the arguments (without the program's name). Options start with "/" or "-" and are
// read in any case: "/s", "/c" (also "/c:N", as the configuration call may add its parent),
// "/p ID", "-window-id ID" and "-root"; a window ID is decimal or 0x and hex. A window named in
// `xscreensaverWindow` (the XSCREENSAVER_WINDOW variable, as xscreensaver and other screen
// lockers set it) is drawn into when there is no argument or "-root". Nothing for arguments
// not understood.
std::optional<SaverCommand> ParseSaverCommand(const QStringList& arguments,
                                              const QString& xscreensaverWindow);

// A window ID in decimal or 0x and hex; nothing for anything else or 0.
std::optional<uint32_t> ParseWindowId(const QString& text);
