#pragma once

#include <QStringList>

// The main program: started with exactly "/s" it is the background updater; with anything
// else it is the settings window.
class CVantrelOrbiluneApp {
public:
    // True for the command line of the background updater: the arguments after the program's
    // name are exactly "/s" (case matters; nothing before or after it).
    static bool IsBackgroundCommandLine(const QStringList& arguments);
};
