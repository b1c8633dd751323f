#include "app/vantrel_orbilune_app.h"

#include "app/background_instance.h"

#include <cstdio>

bool CVantrelOrbiluneApp::IsBackgroundCommandLine(const QStringList& arguments) {
    return arguments.join(u' ') == QStringLiteral("/s");
}

int CVantrelOrbiluneApp::InitInstance(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (IsBackgroundCommandLine(arguments))
        return RunBackgroundInstance(argc, argv);
    std::fputs("vantrel-orbilune: the settings window is not built yet; "
               "start the background updater with \"vantrel-orbilune /s\".\n",
               stderr);
    return 1;
}
