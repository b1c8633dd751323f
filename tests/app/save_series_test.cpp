// A series of saved pictures in-process: pictures rendered on the worker thread arrive on the
// thread that owns the series, in order, and Stop() ends it after the picture in progress.
#include "app/save_series.h"
#include "settings/vo_settings.h"

#include "support/program_folder_override.h"
#include "support/test_maps.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Runs `series` to its end with the events of this thread; the pictures counted as they came.
std::optional<SeriesOutcome> RunToEnd(CSaveSeries& series, std::vector<int>& saved) {
    std::optional<SeriesOutcome> outcome;
    QObject::connect(&series, &CSaveSeries::pictureSaved,
                     [&](int written) { saved.push_back(written); });
    QObject::connect(&series, &CSaveSeries::finished,
                     [&](const SeriesOutcome& result) { outcome = result; });
    series.Start();
    const QDeadlineTimer deadline(60'000);
    while (!outcome && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return outcome;
}

TEST(SaveSeries, StopEndsItAfterThePictureInProgressAndTheSignalsComeOnItsThread) {
    testsupport::EnsureGuiApplication();
    testsupport::WriteDayAndNightMaps(QDir::homePath());
    CVOSettings settings;
    settings.SetAutoBM2(0);
    settings.SetDrawClouds(0);
    settings.SetImg(QDir::homePath() + "/day.png");
    settings.SetImg2(QDir::homePath() + "/night.png");

    SeriesPlan plan;
    plan.start.wYear = 2026;
    plan.start.wMonth = 6;
    plan.start.wDay = 21;
    plan.count = 1000;
    plan.stepMinutes = 60;
    plan.size = QSize(36, 18);
    plan.pathOf = [](int index) { return QDir::homePath() + QStringLiteral("/%1.jpg").arg(index); };
    CSaveSeries series(settings, plan, render::ScreenFacts{});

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
    // The request of the last picture stays, with the save mode off.
    EXPECT_EQ(series.Settings().m_csSavePath, QDir::homePath() + "/1.jpg");
    EXPECT_EQ(series.Settings().m_stSaveTime.wHour, 1);
    EXPECT_EQ(series.Settings().m_bSaveMode, 0);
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
