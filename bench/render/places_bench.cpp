// The places layer with a places file at its size limit: about 600,000 short lines, every one a
// place somewhere on the Earth, drawn on a whole output.
#include "render/draw_locations.h"
#include "render/locations_file.h"
#include "settings/vo_settings.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Lines of a name of one to three capitals and whole-degree coordinates, up to the limit; the
// number of lines in `lines`.
QString WritePlacesAtTheLimit(int& lines) {
    const QString path = QDir::tempPath() + "/vo-bench-places.csv";
    QByteArray bytes;
    bytes.reserve(int(render::kMaxLocationsBytes));
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (;;) {
        QByteArray line;
        for (uint32_t letters = 1 + next(3); letters > 0; --letters)
            line += char('A' + next(26));
        line += ',' + QByteArray::number(int(next(171)) - 85) + ',' +
                QByteArray::number(int(next(360)) - 180) + '\n';
        if (bytes.size() + line.size() > render::kMaxLocationsBytes)
            break;
        bytes += line;
        ++lines;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Arguments: width, height.
void BM_PlacesAtTheLimit(benchmark::State& state) {
    int lines = 0;
    const QString path = WritePlacesAtTheLimit(lines);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the places file");
        return;
    }
    CVOSettings settings;
    settings.SetPathLocations(path);
    QImage map(int(state.range(0)), int(state.range(1)), QImage::Format_ARGB32);
    for (auto _ : state) {
        state.PauseTiming();
        map.fill(0xFF000000u);
        state.ResumeTiming();
        render::DrawLocations(map, -180.0f, 360.0f / float(map.width()), settings);
        benchmark::ClobberMemory();
    }
    state.counters["places"] = lines;
    QFile::remove(path);
}
BENCHMARK(BM_PlacesAtTheLimit)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
