// The main of the settings window's benchmarks: widgets on Qt's offscreen platform, which
// paints the same pixels as a display, and the program folder of the build, where the shipped
// maps lie.
#include "platform/program_folder.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The shipped maps lie beside the programs, one folder up from the benchmarks.
    platform::OverrideExecutableFolder(
        QDir(platform::GetExecutableFolder() + "/..").absolutePath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
