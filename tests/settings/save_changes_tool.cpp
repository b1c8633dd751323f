// Saves one changed setting from a process of its own, as a settings window does, for the tests
// of programs that load, change and save at overlapping moments.
//   save_changes_tool NAME VALUE   loads the settings and prints "loaded"; once a line comes on
//                                  stdin, sets NAME (a registry value name) from VALUE, saves
//                                  what changed since the load and prints "saved". Exits 3 when
//                                  the value is refused or the save fails.

#include "settings/vo_settings.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    CVOSettings loaded;
    loaded.LoadFromRegistry();
    CVOSettings settings;
    settings.CopyFrom(loaded);
    std::puts("loaded");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    if (!settings.SetFromText(args[1], args[2]) || !settings.SaveChangesToRegistry(loaded))
        return 3;
    std::puts("saved");
    return 0;
}
