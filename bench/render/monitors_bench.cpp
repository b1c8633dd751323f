// A live render for one monitor against the same render for several: the shipped maps (clouds
// and monthly images off), the picture saved as the updater saves it, the wallpaper step left
// out. Each round is a whole render, maps decoded and placed, in a home of its own.
#include "render/rotate_image.h"
#include "settings/vo_settings.h"
#include "support/bench_main.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

desktop::WallpaperResult NoWallpaper(const desktop::WallpaperPictures&, const CVOSettings&) {
    return {desktop::WallpaperShown::Shown, {}, {}};
}

// Arguments: the "Monitors" setting, then the layout's index in kLayouts.
const char* const kLayouts[] = {
    "1920x1080+0+0",
    "1920x1080+0+0,1920x1080+1920+0",
    "2560x1440+0+0,1920x1080+2560+0",
};

void BM_LiveRender(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    CVOSettings settings;
    settings.SetDrawClouds(0);
    settings.SetAutoBM2(0);
    settings.SetMonitors(static_cast<uint32_t>(state.range(0)));
    const std::optional<render::ScreenLayout> layout =
        render::ParseScreenLayout(QString::fromLatin1(kLayouts[state.range(1)]));
    state.SetLabel(kLayouts[state.range(1)]);
    for (auto _ : state) {
        const render::RenderOutcome outcome =
            render::RotateImage(settings, platform::GetSystemTimeUtc(), *layout, &NoWallpaper);
        if (!outcome.written) {
            state.SkipWithError(qPrintable(outcome.failure));
            break;
        }
    }
}
BENCHMARK(BM_LiveRender)
    ->ArgNames({"monitors", "layout"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    return benchsupport::RunBenchmarks<QGuiApplication>(argc, argv);
}
