// The Images page with the shipped 4096 × 2048 maps: showing it and repainting it, against the
// goal of 30 ms for each, and what one preview decode costs against a full-size decode.
#include "settings/vo_settings.h"
#include "ui/image_preview_frame.h"
#include "ui/opt_images_dialog.h"
#include "ui/preview_cache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A shown window that the platform has put on its screen, so that painting really happens.
void ShowWindow(QWidget& window) {
    window.resize(600, 500);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!window.windowHandle()->isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The page as the settings window makes it when it opens: created and loaded, still hidden.
// Loading names the preview files, which starts their decodes.
std::unique_ptr<COptImagesDialog> MakePage(QWidget* window, CVOSettings* settings) {
    auto page = std::make_unique<COptImagesDialog>(window);
    page->m_pSettings = settings;
    page->Create();
    page->LoadFromSettings();
    return page;
}

const CPreviewCache& PreviewCache(const COptImagesDialog& page, int id) {
    return page.Control<CImagePreviewFrame>(id)->Cache();
}

int Decodes(const COptImagesDialog& page) {
    return PreviewCache(page, 1049).Decodes() + PreviewCache(page, 1050).Decodes();
}

// Handles events until both previews' pictures are in (they are decoded on worker threads).
void WaitForPreviews(const COptImagesDialog& page) {
    QElapsedTimer waited;
    waited.start();
    while ((PreviewCache(page, 1049).Loading() || PreviewCache(page, 1050).Loading()) &&
           waited.elapsed() < 30'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The settings at their defaults (the shipped maps), the monthly images on (1) or off (0).
bool UseShippedMaps(CVOSettings& settings, benchmark::State& state) {
    settings.SetAutoBM2(Bool32(state.range(0)));
    QString day;
    settings.GetImg(day);
    if (QFile::exists(day))
        return true;
    state.SkipWithError("no shipped maps in the build folder");
    return false;
}

// The worst case: the page shown the moment the window has made it, nothing decoded yet.
// Timed from making the page to both previews' pictures painted.
void BM_ImagesPageShowCold(benchmark::State& state) {
    CVOSettings settings;
    if (!UseShippedMaps(settings, state))
        return;
    QWidget window;
    ShowWindow(window);
    for (auto _ : state) {
        std::unique_ptr<COptImagesDialog> page = MakePage(&window, &settings);
        page->show();
        page->repaint();
        WaitForPreviews(*page);
        page->repaint();
        state.PauseTiming();
        const int decodes = Decodes(*page);
        page.reset();
        state.ResumeTiming();
        if (decodes != 2) {
            state.SkipWithError("the previews were not painted once each");
            break;
        }
    }
}
BENCHMARK(BM_ImagesPageShowCold)
    ->ArgName("monthly")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The usual case: the user picks the page a moment after the window opened, when the
// decodes started by the window's first load have finished. Timed: showing and painting.
void BM_ImagesPageFirstShow(benchmark::State& state) {
    CVOSettings settings;
    if (!UseShippedMaps(settings, state))
        return;
    QWidget window;
    ShowWindow(window);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<COptImagesDialog> page = MakePage(&window, &settings);
        WaitForPreviews(*page);
        state.ResumeTiming();
        page->show();
        page->repaint();
        state.PauseTiming();
        const int decodes = Decodes(*page);
        page.reset();
        state.ResumeTiming();
        if (decodes != 2) {
            state.SkipWithError("the previews were not painted once each");
            break;
        }
    }
}
BENCHMARK(BM_ImagesPageFirstShow)
    ->ArgName("monthly")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A repaint of the shown page: both previews from the cache.
void BM_ImagesPageRepaint(benchmark::State& state) {
    CVOSettings settings;
    if (!UseShippedMaps(settings, state))
        return;
    QWidget window;
    ShowWindow(window);
    std::unique_ptr<COptImagesDialog> page = MakePage(&window, &settings);
    page->show();
    WaitForPreviews(*page);
    for (auto _ : state)
        page->repaint();
    if (Decodes(*page) != 2)
        state.SkipWithError("a repaint decoded again");
}
BENCHMARK(BM_ImagesPageRepaint)
    ->ArgName("monthly")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One shipped map decoded at preview size (argument 1) or at full size (0), as every repaint
// did twice before previews were decoded small and kept.
void BM_DecodeDayMap(benchmark::State& state) {
    CVOSettings settings;
    QString day;
    settings.GetImg(day);
    const bool preview = state.range(0) != 0;
    for (auto _ : state) {
        QImage image = preview ? DecodePreview(day, QSize(148, 79)) : QImageReader(day).read();
        if (image.isNull()) {
            state.SkipWithError("the day map could not be decoded");
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DecodeDayMap)->ArgName("preview")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
