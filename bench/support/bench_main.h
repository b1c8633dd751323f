#pragma once

// The main of the benchmarks that need Qt's application object: Qt's offscreen platform unless
// another is asked for (it paints the same pixels as a display), and the program folder of the
// build, where the shipped maps lie.
#include "platform/program_folder.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace benchsupport {

// `Application` is QGuiApplication, or QApplication for widgets.
template <typename Application> int RunBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    // The shipped maps lie beside the programs, one folder up from the benchmarks.
    platform::OverrideExecutableFolder(
        QDir(platform::GetExecutableFolder() + "/..").absolutePath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport
