// The day/night pass over a full output, in megapixels a second.
#include "render/composite_day_night.h"
#include "settings/vo_settings.h"

#include "support/noise.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Arguments: width, height, clouds (0 or 1), moonlight: 0 none (2006-12-21 06:00 UTC), or at
// the full Moon of 3 January 2007, 13:00 UTC (the Moon up over most of the night side) 1 for
// none and 100 for 100 %.
void BM_CompositeDayNight(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool clouds = state.range(2) != 0;
    CVOSettings settings; // defaults: 6 degrees of twilight, 25 % of day at night
    settings.SetMoonlightPercent(state.range(3) == 100 ? 100u : 0u);
    QImage out = Noise(width, height, 1);
    const QImage night = Noise(width, height, 2);
    const QImage cloudMap = clouds ? Noise(width, height, 3) : QImage();
    platform::SystemTime utc;
    utc.wYear = 2006;
    utc.wMonth = 12;
    utc.wDay = 21;
    utc.wHour = 6;
    if (state.range(3) != 0) {
        utc.wYear = 2007;
        utc.wMonth = 1;
        utc.wDay = 3;
        utc.wHour = 13;
    }
    for (auto _ : state) {
        render::CompositeDayNight(out, night, utc, -180.0f, 360.0f / width, settings, cloudMap,
                                  clouds ? 1 : 0);
        benchmark::ClobberMemory();
    }
    state.counters["Mpixel/s"] = benchmark::Counter(double(width) * height * 1e-6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_CompositeDayNight)
    ->ArgNames({"width", "height", "clouds", "moonlight"})
    ->Args({1920, 1080, 0, 0})
    ->Args({3840, 2160, 0, 0})
    ->Args({1920, 1080, 1, 0})
    ->Args({3840, 2160, 1, 0})
    ->Args({1920, 1080, 0, 1})
    ->Args({1920, 1080, 0, 100})
    ->Args({3840, 2160, 0, 1})
    ->Args({3840, 2160, 0, 100})
    ->Args({1920, 1080, 1, 1})
    ->Args({1920, 1080, 1, 100})
    ->Unit(benchmark::kMillisecond)
    // The pass runs on every core: wall time is what it costs.
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
