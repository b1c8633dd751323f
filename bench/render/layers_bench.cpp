// The layer steps: the tint of an overlay in megapixels a second, and the monthly blend of the
// shipped 4096 × 2048 images.
#include "platform/program_folder.h"
#include "render/bm2_transform.h"
#include "render/tint_overlay.h"
#include "settings/vo_settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "support/noise.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Arguments: width, height. The overlay is rewritten by each tint, so each round starts from
// a fresh copy; the copy is left out of the timing.
void BM_TintOverlay(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    QImage map = Noise(width, height, 1, true);
    const QImage overlay = Noise(width, height, 2, true);
    for (auto _ : state) {
        state.PauseTiming();
        QImage layer = overlay.copy();
        state.ResumeTiming();
        render::TintOverlay(map, layer, 0xFF0000FFu);
        benchmark::ClobberMemory();
    }
    state.counters["Mpixel/s"] = benchmark::Counter(double(width) * height * 1e-6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TintOverlay)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// The blend of two shipped monthly images into the cache file, from decoding to the saved JPEG.
// The monthly images lie beside the programs, one folder up from the benchmarks.
void BM_MonthlyBlend(benchmark::State& state) {
    platform::OverrideExecutableFolder(
        QDir(platform::GetExecutableFolder() + "/..").absolutePath());
    CVOSettings settings;
    const platform::SystemTime date{2006, 4, 0, 15, 12, 0, 0, 0};
    const QString output = QDir::tempPath() + "/vo-bench-bm2xform.jpg";
    for (auto _ : state)
        VOLOGIC_GenerateBM2Transform(output, settings, date);
    if (!QFile::exists(output))
        state.SkipWithError("no monthly images in the build folder's bm2/");
    QFile::remove(output);
}
BENCHMARK(BM_MonthlyBlend)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
