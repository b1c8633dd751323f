// The main of the settings window's benchmarks: widgets.
#include "support/bench_main.h"

#include <QApplication>

int main(int argc, char** argv) {
    return benchsupport::RunBenchmarks<QApplication>(argc, argv);
}
