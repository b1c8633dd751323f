// Pick Longitude with the shipped 4096 × 2048 day map: opening the dialog (made, shown and
// painted) against the goal of 100 ms, and a repaint after a click.
#include "settings/vo_settings.h"
#include "ui/dialog_builder.h"
#include "ui/pick_lat_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMapId = 1047;
constexpr int kPatienceMs = 10000;

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The settings at their defaults, whose day image is the shipped map.
bool UseShippedDayMap(CVOSettings& settings, benchmark::State& state) {
    QString day;
    settings.GetImg(day);
    if (QImageReader(day).size() == QSize(4096, 2048))
        return true;
    state.SkipWithError("no shipped 4096 x 2048 day map in the build folder");
    return false;
}

// Shows the dialog and returns once its map has been painted; false when it never was. The
// map is decoded on a worker thread, and the paint after it is in shows it.
bool ShowUntilPainted(CPickLatDialog& dialog, PaintCounter& counter) {
    dialog.show();
    int paintsWithoutMap = counter.paints;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kPatienceMs) {
        if (!dialog.HasMap())
            paintsWithoutMap = counter.paints;
        else if (counter.paints > paintsWithoutMap)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return false;
}

// What the General page's "..." costs: the dialog made with the settings, shown, the day map
// decoded at the map's size and painted.
void BM_PickLongitudeOpen(benchmark::State& state) {
    CVOSettings settings;
    if (!UseShippedDayMap(settings, state))
        return;
    for (auto _ : state) {
        auto dialog = std::make_unique<CPickLatDialog>();
        dialog->m_fLongitude = 12.5f;
        dialog->m_pSettings = &settings;
        PaintCounter counter;
        FindControl(dialog.get(), kMapId)->installEventFilter(&counter);
        const bool painted = ShowUntilPainted(*dialog, counter);
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
        if (!painted) {
            state.SkipWithError("the map was not painted");
            break;
        }
    }
}
BENCHMARK(BM_PickLongitudeOpen)->UseRealTime()->Unit(benchmark::kMillisecond);

// The map painted again, as after every click inside it.
void BM_PickLongitudeRepaint(benchmark::State& state) {
    CVOSettings settings;
    if (!UseShippedDayMap(settings, state))
        return;
    CPickLatDialog dialog;
    dialog.m_pSettings = &settings;
    PaintCounter counter;
    QWidget* map = FindControl(&dialog, kMapId);
    map->installEventFilter(&counter);
    if (!ShowUntilPainted(dialog, counter)) {
        state.SkipWithError("the map was not painted");
        return;
    }
    for (auto _ : state)
        map->repaint();
}
BENCHMARK(BM_PickLongitudeRepaint)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
