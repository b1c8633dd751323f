// The scheduler in-process, without an event loop: a render's end is never taken, so a render it
// started stays recorded until Shutdown.
#include "app/render_scheduler.h"
#include "app/save_series_claim.h"
#include "render/map_point_to_pixel.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include "support/http_server.h"
#include "support/scoped_env.h"
#include "support/test_maps.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RenderScheduler, NothingIsLeftAskingARenderToStop) {
    // No render reads a cancel request, so none is made: the settings dump of every later
    // render would show it for the rest of the process.
    CVOSettings settings;
    CRenderScheduler scheduler(settings);
    scheduler.StartRenderThread();
    // Without an event loop nothing ends the record: both calls below find the render there.
    ASSERT_TRUE(scheduler.renderRunning()) << "no render started, so nothing was asked of it";
    const auto asksToStop = [&] { return !settings.Dump().contains("m_bCancel = 0\n"); };
    scheduler.OnFullScreenApp(true);
    ASSERT_TRUE(scheduler.renderRunning());
    EXPECT_FALSE(asksToStop()) << "after a full-screen application opened";
    scheduler.Shutdown();
    EXPECT_FALSE(asksToStop()) << "after the shutdown";
}

TEST(RenderScheduler, ARenderKeepsTheSettingsItStartedWith) {
    testsupport::EnsureGuiApplication();
    // The render asks for the position and cannot go on until the answer is let go; meanwhile
    // the settings change as a settings page or a reload would change them.
    testsupport::HttpTestServer geo;
    const QByteArray target = "/api/get.html?position=true";
    geo.Serve(target,
              testsupport::HttpTestServer::Route::HeldBody("Latitude: 48.85\nLongitude: 2.35\n"));
    testsupport::ScopedEnv geoUrl("VANTREL_ORBILUNE_GEO_URL", geo.Base().toUtf8());
    testsupport::WriteDayAndNightMaps(QDir::homePath());

    CVOSettings settings;
    settings.SetAutoBM2(0);
    settings.SetDrawClouds(0);
    settings.SetTerminator(0);
    settings.SetImg(QDir::homePath() + "/day.png");
    settings.SetGeoLocate(1);
    settings.SetColorLocations(0x000000FF); // red
    CRenderScheduler scheduler(settings);
    scheduler.StartRenderThread();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return geo.RequestCount(target) != 0; }, 30));
    ASSERT_EQ(geo.RequestCount(target), 1) << "the render never asked for the position";

    settings.SetColorLocations(0x0000FF00);           // green
    settings.SetImg(QDir::homePath() + "/night.png"); // all black
    settings.SetCenterLatitude(90.0f);                // another centre
    geo.Release();
    scheduler.Shutdown();

    const QImage picture(GetCurrentImagePath(false));
    ASSERT_FALSE(picture.isNull());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    ASSERT_EQ(picture.size(), screen);
    const float perColumn = 360.0f / float(screen.width());
    const QPoint paris =
        render::MapPointToPixel(2.35f, 48.85f, -180.0f, perColumn, screen.width(), screen.height());
    EXPECT_EQ(picture.pixel(paris), 0xFFFF0000u) << "the marker of the settings at the start";
    EXPECT_EQ(picture.pixel(screen.width() / 4, screen.height() / 2), 0xFFFF0000u)
        << "the western hemisphere of the day map of the start, centred on Greenwich";
    EXPECT_EQ(picture.pixel(screen.width() * 3 / 4, screen.height() / 2), 0xFF0000FFu);
}

// "Update Now" while no render may start (here a save series runs) offers the button again at
// once; while one may, once that render's end has come back to the scheduler's thread, with
// the wallpaper step's result handed on once.
TEST(RenderScheduler, UpdateNowIsOfferedAgainOnceNoRenderRuns) {
    testsupport::EnsureGuiApplication();
    testsupport::WriteDayAndNightMaps(QDir::homePath());
    CVOSettings settings;
    settings.SetAutoBM2(0);
    settings.SetDrawClouds(0);
    settings.SetImg(QDir::homePath() + "/day.png");
    settings.SetImg2(QDir::homePath() + "/night.png");
    CRenderScheduler scheduler(settings);
    std::vector<bool> offered;
    QObject::connect(&scheduler, &CRenderScheduler::updateNowEnabled,
                     [&](bool enabled) { offered.push_back(enabled); });

    {
        const SaveSeriesClaim series; // a save series runs
        scheduler.UpdateNow();
        EXPECT_FALSE(scheduler.renderRunning());
        EXPECT_EQ(offered, std::vector<bool>{true}) << "at once, with no render to wait for";
    }

    offered.clear();
    scheduler.UpdateNow();
    ASSERT_TRUE(scheduler.renderRunning());
    EXPECT_TRUE(offered.empty()) << "while the render runs";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !scheduler.renderRunning(); }, 60))
        << "the render's end never came back";
    EXPECT_EQ(offered, std::vector<bool>{true});
    EXPECT_TRUE(QFileInfo::exists(GetCurrentImagePath(false)));
}

} // namespace
