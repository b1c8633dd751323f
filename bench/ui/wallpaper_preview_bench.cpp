// The settings window's live preview with the shipped 4096 × 2048 maps: the time from a control
// changing to the new picture shown, against the goal of 100 ms.
#include "render/map_cache.h"
#include "settings/vo_settings.h"
#include "ui/preview_picture.h"
#include "ui/settings_page.h"
#include "ui/vantrel_orbilune_dlg.h"
#include "ui/wallpaper_preview.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A home of its own, so that the window's settings file is not the user's.
class ScratchHome {
public:
    ScratchHome() {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, m_dir.path().toUtf8());
    }

private:
    QTemporaryDir m_dir;
};

// Handles events until the preview has shown `count` pictures in all, at most 30 s; whether it has.
bool WaitForPictures(const int& shown, int count) {
    QElapsedTimer waited;
    waited.start();
    while (shown < count && waited.elapsed() < 30'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return shown >= count;
}

// The window with the settings' defaults (the shipped maps; the terminator on with argument
// 1, off with 0), shown, its first picture in. Timed: a longitude typed on the General page
// until its picture is painted.
void BM_PreviewAfterAControlChange(benchmark::State& state) {
    const ScratchHome home;
    CVantrelOrbiluneDlg window;
    // The page loads its controls from the settings when it is shown.
    window.Settings().SetTerminator(state.range(0) != 0 ? 1 : 0);
    auto* longitude = window.Page(0)->findChild<QLineEdit*>(QStringLiteral("1043"));
    int shown = 0;
    QObject::connect(window.Preview(), &CWallpaperPreview::pictureShown, [&shown] { ++shown; });
    window.show();
    if (!WaitForPictures(shown, 1) || !window.Preview()->Problem().isEmpty()) {
        state.SkipWithError("no picture of the shipped maps");
        return;
    }
    auto* terminator = window.Page(0)->findChild<QCheckBox*>(QStringLiteral("1039"));
    if (terminator->isChecked() != (state.range(0) != 0)) {
        state.SkipWithError("the terminator is not as asked");
        return;
    }
    int degrees = 0;
    for (auto _ : state) {
        degrees = (degrees + 10) % 180;
        const int before = shown;
        longitude->setText(QString::number(degrees));
        if (!WaitForPictures(shown, before + 1)) {
            state.SkipWithError("no new picture");
            break;
        }
        window.Preview()->repaint();
    }
}
BENCHMARK(BM_PreviewAfterAControlChange)
    ->ArgName("terminator")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The first picture of a window just opened, its maps not decoded yet: timed from showing the
// window until its first picture is in.
void BM_PreviewFirstPicture(benchmark::State& state) {
    const ScratchHome home;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<CVantrelOrbiluneDlg>();
        int shown = 0;
        QObject::connect(window->Preview(), &CWallpaperPreview::pictureShown,
                         [&shown] { ++shown; });
        state.ResumeTiming();
        window->show();
        if (!WaitForPictures(shown, 1) || !window->Preview()->Problem().isEmpty()) {
            state.SkipWithError("no picture of the shipped maps");
            break;
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PreviewFirstPicture)->UseRealTime()->Unit(benchmark::kMillisecond);

// One picture drawn as the worker draws it, the maps already decoded by the picture before:
// argument `terminator` as above.
void BM_PreviewPictureDrawn(benchmark::State& state) {
    const ScratchHome home;
    render::MapCache cache(true);
    const QSize size(208, 166);
    for (auto _ : state) {
        CVOSettings settings;
        settings.SetTerminator(state.range(0) != 0 ? 1 : 0);
        if (DrawPreviewPicture(settings, platform::GetSystemTimeUtc(), size, cache)
                .image.isNull()) {
            state.SkipWithError("no picture of the shipped maps");
            break;
        }
    }
}
BENCHMARK(BM_PreviewPictureDrawn)
    ->ArgName("terminator")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
