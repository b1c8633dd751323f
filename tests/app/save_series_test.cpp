// A series of saved pictures in-process: pictures rendered on the worker thread arrive on the
// thread that owns the series, in order, and Stop() ends it after the picture in progress.
#include "app/save_series.h"
#include "settings/vo_settings.h"

#include "support/test_maps.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace {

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

    std::vector<int> saved;
    std::optional<SeriesOutcome> outcome;
    QObject::connect(&series, &CSaveSeries::pictureSaved, [&](int written) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        saved.push_back(written);
        if (written == 2)
            series.Stop();
    });
    QObject::connect(&series, &CSaveSeries::finished,
                     [&](const SeriesOutcome& result) { outcome = result; });
    series.Start();
    const QDeadlineTimer deadline(60'000);
    while (!outcome && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);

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

} // namespace
