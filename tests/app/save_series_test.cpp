// A series of saved pictures in-process: pictures rendered on the worker thread arrive on the
// thread that owns the series, in order, Stop() ends it after the picture in progress, and the
// owner's thread never waits for a picture or a map.
#include "app/save_series.h"
#include "platform/background_pool.h"
#include "render/map_decode_hook.h"
#include "settings/vo_settings.h"

#include "support/held_gate.h"
#include "support/program_folder_override.h"
#include "support/test_maps.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr double kBoundSeconds = 60; // an upper bound for a series or a held step

// Runs `series` to its end with the events of this thread; the pictures counted as they came.
// `started` runs once it has been started.
std::optional<SeriesOutcome> RunToEnd(CSaveSeries& series, std::vector<int>& saved,
                                      const std::function<void()>& started = {}) {
    std::optional<SeriesOutcome> outcome;
    QObject::connect(&series, &CSaveSeries::pictureSaved,
                     [&](int written) { saved.push_back(written); });
    QObject::connect(&series, &CSaveSeries::finished,
                     [&](const SeriesOutcome& result) { outcome = result; });
    series.Start();
    if (started)
        started();
    testsupport::WaitUntil([&] { return outcome.has_value(); }, kBoundSeconds);
    return outcome;
}

// Holds every decode of the map `name` at `gate` while it lives; at its end it opens the gate
// and waits (bounded) for the maps let go in the background before taking the hook away.
struct HeldMap {
    HeldMap(const QString& name, testsupport::HeldGate& gate) : gate(gate) {
        render::SetMapDecodeHook([name, &gate](const QString& path) {
            if (path.endsWith(name))
                gate.Pass();
        });
    }
    ~HeldMap() {
        gate.Open();
        EXPECT_TRUE(platform::BackgroundPool()->waitForDone(30'000));
        render::SetMapDecodeHook({});
    }
    testsupport::HeldGate& gate;
};

// A series of `count` pictures from 21 June 2026, 00:00 UTC, an hour apart, named 0.jpg, 1.jpg… at
// home.
SeriesPlan HourlyPlan(int count) {
    SeriesPlan plan;
    plan.start = {2026, 6, 0, 21, 0, 0, 0, 0};
    plan.count = count;
    plan.stepMinutes = 60;
    plan.size = QSize(36, 18);
    plan.pathOf = [](int index) { return QDir::homePath() + QStringLiteral("/%1.jpg").arg(index); };
    return plan;
}

// Settings that draw the day and night maps written at home, and nothing else that is read.
void UseMapsAtHome(CVOSettings& settings) {
    testsupport::EnsureGuiApplication();
    testsupport::WriteDayAndNightMaps(QDir::homePath());
    settings.SetAutoBM2(0);
    settings.SetDrawClouds(0);
    settings.SetImg(QDir::homePath() + "/day.png");
    settings.SetImg2(QDir::homePath() + "/night.png");
}

TEST(SaveSeries, AStopAskedWhileAPictureIsDrawnWritesNoFurtherPicture) {
    CVOSettings settings;
    UseMapsAtHome(settings);
    testsupport::HeldGate gate;
    const HeldMap held("/day.png", gate); // the first picture's day map, placed while drawn
    CSaveSeries series(settings, HourlyPlan(3), render::ScreenFacts{});

    std::vector<int> saved;
    const auto outcome = RunToEnd(series, saved, [&] {
        ASSERT_TRUE(testsupport::WaitUntil([&] { return gate.Reached(); }, kBoundSeconds))
            << "the first picture was never drawn";
        series.Stop();
        gate.Open();
    });

    ASSERT_TRUE(outcome) << "the series never ended";
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(outcome->written, 0);
    EXPECT_TRUE(outcome->stopped);
    EXPECT_TRUE(outcome->failure.isEmpty());
    for (int index = 0; index < 3; ++index)
        EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + QStringLiteral("/%1.jpg").arg(index)))
            << "picture " << index;
}

// A series whose first picture cannot be drawn ends while the night map it started decoding
// ahead is still being decoded: letting that map go is not the owner's thread's business.
TEST(SaveSeries, ItEndsWithoutWaitingForAMapDecodedAhead) {
    CVOSettings settings;
    UseMapsAtHome(settings);
    settings.SetImg(QDir::homePath() + "/missing-day.png");
    testsupport::HeldGate gate;
    const HeldMap held("/night.png", gate);
    CSaveSeries series(settings, HourlyPlan(3), render::ScreenFacts{});
    bool heldWhenFinished = false;
    QObject::connect(&series, &CSaveSeries::finished, [&] { heldWhenFinished = !gate.Passed(); });

    std::vector<int> saved;
    const auto outcome = RunToEnd(series, saved);

    ASSERT_TRUE(outcome) << "the series never ended";
    EXPECT_TRUE(heldWhenFinished) << "the end waited for the map decoded ahead";
    EXPECT_TRUE(testsupport::WaitUntil([&] { return gate.Reached(); }, kBoundSeconds))
        << "the night map was not decoded ahead";
    EXPECT_EQ(outcome->written, 0);
    EXPECT_EQ(outcome->failure, "Failed to load the daytime image.");
    EXPECT_FALSE(series.isRunning());
}

TEST(SaveSeries, StopEndsItAfterThePictureInProgressAndTheSignalsComeOnItsThread) {
    CVOSettings settings;
    UseMapsAtHome(settings);
    CSaveSeries series(settings, HourlyPlan(1000), render::ScreenFacts{});

    QObject::connect(&series, &CSaveSeries::pictureSaved, [&](int written) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        if (written == 2)
            series.Stop();
    });
    std::vector<int> saved;
    const std::optional<SeriesOutcome> outcome = RunToEnd(series, saved);

    ASSERT_TRUE(outcome) << "the series never ended";
    EXPECT_EQ(saved, std::vector<int>({1, 2}));
    EXPECT_EQ(outcome->written, 2);
    EXPECT_TRUE(outcome->stopped);
    EXPECT_TRUE(outcome->failure.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir::homePath() + "/1.jpg"));
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + "/2.jpg"));
    EXPECT_FALSE(series.isRunning());
    // The request of the last picture stays.
    EXPECT_EQ(series.Settings().m_csSavePath, QDir::homePath() + "/1.jpg");
    EXPECT_EQ(series.Settings().m_stSaveTime.wHour, 1);
}

// The first picture that cannot be written, or cannot even be drawn (its month's map is missing)
// while the picture before it is being written, ends the series: the pictures before it are
// saved and counted, none after it is written.
TEST(SaveSeries, TheFirstPictureThatFailsEndsItAndTheOnesBeforeStay) {
    testsupport::EnsureGuiApplication();
    const QString home = QDir::homePath();
    testsupport::WriteDayAndNightMaps(home);
    QDir().mkpath(home + "/program/bm2");
    for (int month = 1; month <= 12; ++month) {
        QImage image(36, 18, QImage::Format_RGB32);
        image.fill(qRgb(20 * month, 20 * month, 20 * month));
        ASSERT_TRUE(image.save(
            QStringLiteral("%1/program/bm2/%2.jpg").arg(home).arg(month, 2, 10, QChar('0'))));
    }
    QFile::remove(home + "/program/bm2/03.jpg"); // February's pictures cannot be drawn
    testsupport::ScopedProgramFolder program(home + "/program");
    CVOSettings settings;
    settings.SetDrawClouds(0);
    settings.SetImg(home + "/day.png");
    settings.SetImg2(home + "/night.png");

    struct Case {
        const char* name;
        int autoBm2;
        QString failedPath;
        QString failure;
    } cases[] = {
        {"not written", 0, home + "/no/such/folder/2.jpg", "Failed to save " + home + "/no/"},
        {"not drawn", 1, home + "/2.jpg", "Failed to load the daytime image."},
    };
    for (const Case& c : cases) {
        settings.SetAutoBM2(c.autoBm2);
        SeriesPlan plan;
        plan.start = {2026, 1, 0, 30, 12, 0, 0, 0}; // the third picture is on 1 February
        plan.count = 5;
        plan.stepMinutes = 1440;
        plan.size = QSize(36, 18);
        plan.pathOf = [&](int index) {
            return index == 2 ? c.failedPath : home + QStringLiteral("/%1.jpg").arg(index);
        };
        CSaveSeries series(settings, plan, render::ScreenFacts{});
        std::vector<int> saved;
        const auto outcome = RunToEnd(series, saved);
        ASSERT_TRUE(outcome) << c.name << ": the series never ended";
        EXPECT_EQ(saved, std::vector<int>({1, 2})) << c.name;
        EXPECT_EQ(outcome->written, 2) << c.name;
        EXPECT_FALSE(outcome->stopped) << c.name;
        EXPECT_EQ(outcome->failedPath, c.failedPath) << c.name;
        EXPECT_TRUE(outcome->failure.startsWith(c.failure)) << outcome->failure.toStdString();
        EXPECT_EQ(series.Settings().m_csSavePath, c.failedPath) << c.name;
        for (int index = 0; index < 5; ++index)
            EXPECT_EQ(QFileInfo::exists(home + QStringLiteral("/%1.jpg").arg(index)), index < 2)
                << c.name << ", picture " << index;
        for (int index : {0, 1})
            QFile::remove(home + QStringLiteral("/%1.jpg").arg(index));
    }
}

} // namespace
