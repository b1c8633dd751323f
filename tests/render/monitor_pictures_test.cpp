// Live renders for several monitors: which pictures are drawn, where they are kept, and what the
// wallpaper step is handed.
#include "render/monitor_pictures.h"

#include "settings/file_locations.h"
#include "settings/vo_settings.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "support/test_maps.h"
#include "support/user_files.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

using render::MonitorMode;
using render::ScreenLayout;

// A text that does not parse fails the expectation here, and the caller goes on with an empty
// layout instead of reading an empty optional.
ScreenLayout Layout(const QString& text) {
    const std::optional<ScreenLayout> layout = render::ParseScreenLayout(text);
    EXPECT_TRUE(layout) << text.toStdString();
    return layout.value_or(ScreenLayout{});
}

TEST(MonitorPlan, MonitorsOfTheSamePictureShareOneAndTheModesDecideTheRest) {
    const struct {
        MonitorMode mode;
        const char* layout;
        // Monitors that share a picture add one size, in order of first appearance: three monitors
        // of 2560x1440, 1920x1080 and 2560x1440 give two jobs. A spanned picture has the size of
        // the bounds: 2560 + 1920 = 4480 wide and 1440 high, the taller of the two.
        std::vector<QSize> sizes; // the pictures drawn, in order
        // Both stay false when a single monitor is drawn, even in Spanned mode. A spanned plan
        // sets both, since its one picture still ends up as a piece for each monitor.
        bool perMonitor, spanned;
    } cases[] = {
        {MonitorMode::EachOwn, "1920x1080+0+0", {{1920, 1080}}, false, false},
        {MonitorMode::Spanned, "1920x1080+0+0", {{1920, 1080}}, false, false},
        {MonitorMode::PrimaryOnly, "1920x1080+0+0,1280x1024+1920+0", {{1920, 1080}}, false, false},
        {MonitorMode::EachOwn, "1920x1080+0+0,1920x1080+1920+0", {{1920, 1080}}, true, false},
        {MonitorMode::EachOwn,
         "2560x1440+0+0,1920x1080+2560+0,2560x1440+0+1440",
         {{2560, 1440}, {1920, 1080}},
         true,
         false},
        {MonitorMode::Spanned, "2560x1440+0+0,1920x1080+2560+0", {{4480, 1440}}, true, true},
        // Monitors left of or above the primary: the bounds start there.
        {MonitorMode::Spanned, "1920x1080+0+0,1280x1024+-1280+56", {{3200, 1080}}, true, true},
    };
    for (const auto& c : cases) {
        const render::MonitorPlan plan = render::PlanMonitorPictures(c.mode, Layout(c.layout));
        std::vector<QSize> sizes;
        for (const render::PictureJob& job : plan.jobs)
            sizes.push_back(job.facts.size);
        EXPECT_EQ(sizes, c.sizes) << c.layout;
        EXPECT_EQ(plan.perMonitor, c.perMonitor) << c.layout;
        EXPECT_EQ(plan.spanned, c.spanned) << c.layout;
    }
    // The same size at another pixel ratio has labels of another size: a picture of its own.
    ScreenLayout mixed = Layout("1920x1080+0+0,1920x1080+1920+0");
    // The text form used here gives no pixel ratio, so it is set on the parsed layout. The same
    // text with equal ratios gave one job in the table above.
    mixed.monitors[1].pixelRatio = 2.0;
    EXPECT_EQ(render::PlanMonitorPictures(MonitorMode::EachOwn, mixed).jobs.size(), 2u);
}

TEST(MonitorPlan, LayoutsAreReadFromTheCommandLinesForm) {
    // The right edge is 1920 + 1280 = 3200, and the taller monitor gives the height.
    EXPECT_EQ(Layout("1920x1080+0+0,1280x1024+1920+0").Bounds(), QRect(0, 0, 3200, 1080));
    // One bad part is enough to refuse the whole text: a missing offset, a zero width, a trailing
    // comma or a wrong separator. 99999999 would still fit an int, so refusing it takes a narrower
    // limit than the type's.
    for (const char* bad : {"", "1920x1080", "0x1080+0+0", "1920x1080+0+0,", "axb+0+0",
                            "1920x1080+0+0;1280x1024+1920+0", "99999999x1+0+0"})
        EXPECT_FALSE(render::ParseScreenLayout(QString::fromUtf8(bad))) << bad;
}

// What the wallpaper step was last handed, and the whole desktop's picture it asked for.
std::optional<desktop::WallpaperPictures> g_handed;
// Stays empty when the step did not ask, or when it was handed no callback to ask with.
QString g_wholeDesktop;
// Chooses between a wallpaper step that wants the whole desktop's picture and one that does not.
// It is a global because RecordWallpaper is passed as a plain function address and can carry no
// state of its own.
bool g_askForWhole = true;

// Stands in for the real wallpaper step: it changes no desktop and reports success each time, so
// that a render runs to its end.
desktop::WallpaperResult RecordWallpaper(const desktop::WallpaperPictures& pictures,
                                         const CVOSettings&) {
    g_handed = pictures;
    g_handed->wholeDesktop = nullptr; // it lives only as long as the step
    // The callback is taken from the argument, because the copy in g_handed has just lost its own.
    // Calling it is what makes the file, so with g_askForWhole false no whole desktop's picture
    // appears on disk.
    g_wholeDesktop = g_askForWhole && pictures.wholeDesktop ? pictures.wholeDesktop() : QString();
    return {desktop::WallpaperShown::Shown, QStringLiteral("test"), {}};
}

class MonitorPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::EnsureGuiApplication(); }
    void SetUp() override {
        // The globals outlive a test, so they are cleared here; otherwise a render that never
        // reached the wallpaper step could pass on what an earlier test left behind.
        g_handed.reset();
        g_wholeDesktop.clear();
        g_askForWhole = true;
        testsupport::WriteDayAndNightMaps(QDir::homePath());
        settings.SetImg(QDir::homePath() + "/day.png");
        settings.SetImg2(QDir::homePath() + "/night.png");
        // With the terminator and the clouds off, the pixel checks can expect the day map's plain
        // red and blue whatever the hour, which matters because Render draws for the present time.
        settings.SetTerminator(0);
        settings.SetDrawClouds(0);
        settings.SetAutoBM2(0);
    }
    // The mode travels through the settings as a number, while the layout is passed in directly,
    // so the result does not depend on the screens of the machine that runs the test.
    render::RenderOutcome Render(MonitorMode mode, const QString& layout) {
        settings.SetMonitors(static_cast<uint32_t>(mode));
        return render::RotateImage(settings, platform::GetSystemTimeUtc(), Layout(layout),
                                   &RecordWallpaper);
    }
    CVOSettings settings;
};

TEST_F(MonitorPictures, EachMonitorGetsItsOwnWholeEarthAndTheDesktopTheirComposition) {
    const QString current = testsupport::CurrentImagePath();
    // Monitors read from a layout text are called MONITOR-2 and so on, so no monitor of this test
    // can own the HDMI-2 file.
    const QString gone = MonitorImagePath(current, QStringLiteral("HDMI-2"));
    // Lies in the same folder as the pictures, to show that the clearing goes by file name and
    // does not empty the folder.
    const QString notOurs = QFileInfo(current).path() + "/notes.txt";
    testsupport::WriteFile(gone, "an unplugged monitor's picture");
    testsupport::WriteFile(notOurs, "x");

    // A 2:1 primary and a 4:3 monitor beside it, lower down.
    const render::RenderOutcome outcome = Render(MonitorMode::EachOwn, "72x36+0+0,48x36+72+12");
    ASSERT_TRUE(outcome.written) << outcome.failure.toStdString();
    ASSERT_TRUE(g_handed && g_handed->PerMonitor());
    ASSERT_EQ(g_handed->monitors.size(), 2u);
    const QImage primary(g_handed->monitors[0].path), second(g_handed->monitors[1].path);
    EXPECT_EQ(g_handed->monitors[0].path, current);
    EXPECT_EQ(g_handed->monitors[1].path, MonitorImagePath(current, "MONITOR-2"));
    EXPECT_EQ(g_handed->monitors[1].geometry, QRect(72, 12, 48, 36));
    ASSERT_EQ(primary.size(), QSize(72, 36));
    ASSERT_EQ(second.size(), QSize(48, 36));
    // Each a whole Earth: west red on its left, east blue on its right.
    EXPECT_EQ(second.pixel(2, 18), 0xFFFF0000u);
    EXPECT_EQ(second.pixel(45, 18), 0xFF0000FFu);
    // The whole desktop: each picture at its monitor's place, black where no monitor is.
    EXPECT_FALSE(g_handed->alike);
    // This is the primary's own picture, not the composition; the composed one is reached only
    // through the callback and lands in g_wholeDesktop.
    EXPECT_EQ(g_handed->whole, current);
    const QImage whole(g_wholeDesktop);
    // The width is 72 + 48 = 120. The height is 12 + 36 = 48, because the second monitor starts 12
    // rows down and ends below the primary.
    ASSERT_EQ(whole.size(), QSize(120, 48));
    EXPECT_EQ(whole.copy(0, 0, 72, 36), primary);
    EXPECT_EQ(whole.copy(72, 12, 48, 36), second);
    // Column 100 is right of the primary, which ends at 72, and row 2 is above the second monitor,
    // which starts at 12.
    EXPECT_EQ(whole.pixel(100, 2), 0xFF000000u);
    EXPECT_FALSE(QFileInfo::exists(gone)) << "the picture of a monitor that is gone";
    EXPECT_TRUE(QFileInfo::exists(notOurs));
}

TEST_F(MonitorPictures, OneEarthAcrossTheDesktopIsCutIntoTheMonitors) {
    ASSERT_TRUE(Render(MonitorMode::Spanned, "72x36+0+0,72x36+72+0").written);
    ASSERT_TRUE(g_handed && g_handed->PerMonitor());
    const QImage whole(g_wholeDesktop);
    ASSERT_EQ(whole.size(), QSize(144, 36));
    // One Earth: the left monitor shows the west, the right one the east.
    const QImage left(g_handed->monitors[0].path), right(g_handed->monitors[1].path);
    EXPECT_EQ(left, whole.copy(0, 0, 72, 36));
    EXPECT_EQ(right, whole.copy(72, 0, 72, 36));
    // The 144 columns cover 360 degrees, 2.5 each, so column 36 of the left piece is near 90 west
    // and column 36 of the right one, 108 of the whole, near 90 east. Had each monitor a whole
    // Earth, column 36 would lie on the border between the colours.
    EXPECT_EQ(left.pixel(36, 18), 0xFFFF0000u);
    EXPECT_EQ(right.pixel(36, 18), 0xFF0000FFu);
}

// Alike monitors share one picture, drawn once; the whole desktop's picture is made only for a
// way that asks for it.
TEST_F(MonitorPictures, AlikeMonitorsShareOnePictureAndTheWholeDesktopsIsMadeOnlyWhenAsked) {
    const QString current = testsupport::CurrentImagePath();
    g_askForWhole = false;
    ASSERT_TRUE(Render(MonitorMode::EachOwn, "72x36+0+0,72x36+72+0").written);
    ASSERT_TRUE(g_handed && g_handed->PerMonitor());
    EXPECT_TRUE(g_handed->alike);
    EXPECT_EQ(g_handed->monitors[0].path, current);
    // Both entries name the same file, so a step that goes through the monitors one by one still
    // finds a path for each.
    EXPECT_EQ(g_handed->monitors[1].path, current);
    EXPECT_FALSE(QFileInfo::exists(MonitorImagePath(current, "MONITOR-2")));
    EXPECT_FALSE(QFileInfo::exists(WholeDesktopImagePath(current)));

    g_askForWhole = true;
    ASSERT_TRUE(Render(MonitorMode::EachOwn, "72x36+0+0,72x36+72+0").written);
    EXPECT_EQ(g_wholeDesktop, WholeDesktopImagePath(current));
    EXPECT_EQ(QImage(g_wholeDesktop).size(), QSize(144, 36));
    // Not asked for again: the old one goes.
    g_askForWhole = false;
    ASSERT_TRUE(Render(MonitorMode::EachOwn, "72x36+0+0,72x36+72+0").written);
    EXPECT_FALSE(QFileInfo::exists(WholeDesktopImagePath(current)));
}

TEST_F(MonitorPictures, ThePrimarysPictureAloneWhenAskedOrWithOneMonitor) {
    const QString current = testsupport::CurrentImagePath();
    // Leaves a second monitor's picture and a whole desktop's picture on disk, which the renders
    // below have to remove.
    ASSERT_TRUE(Render(MonitorMode::EachOwn, "72x36+0+0,48x36+72+0").written);
    ASSERT_TRUE(QFileInfo::exists(MonitorImagePath(current, "MONITOR-2")));
    for (const auto& [mode, layout] : {std::pair{MonitorMode::PrimaryOnly, "72x36+0+0,48x36+72+0"},
                                       std::pair{MonitorMode::EachOwn, "72x36+0+0"}}) {
        // Without this, the check for a handed picture could be met by the render before.
        g_handed.reset();
        ASSERT_TRUE(Render(mode, layout).written) << layout;
        ASSERT_TRUE(g_handed) << layout;
        EXPECT_FALSE(g_handed->PerMonitor()) << layout;
        EXPECT_EQ(g_handed->whole, testsupport::CurrentImagePath());
        EXPECT_EQ(QImage(g_handed->whole).size(), QSize(72, 36));
        // The pictures kept for monitors of their own are gone.
        EXPECT_FALSE(QFileInfo::exists(MonitorImagePath(current, "MONITOR-2")));
        EXPECT_FALSE(QFileInfo::exists(WholeDesktopImagePath(current)));
    }
}

} // namespace

namespace {

// What a render handed the wallpaper step can be handed again from its files: the same
// monitors, places and files, and the same whole desktop's picture.
TEST_F(MonitorPictures, TheSavedPicturesAreThoseTheRenderHanded) {
    const struct {
        MonitorMode mode;
        const char* layout;
    } cases[] = {
        {MonitorMode::EachOwn, "72x36+0+0,48x36+72+12"},
        {MonitorMode::Spanned, "72x36+0+0,72x36+72+0"},
        {MonitorMode::EachOwn, "72x36+0+0,72x36+72+0"},
        {MonitorMode::PrimaryOnly, "72x36+0+0,48x36+72+12"},
        {MonitorMode::EachOwn, "72x36+0+0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_TRUE(Render(c.mode, QString::fromLatin1(c.layout)).written);
        ASSERT_TRUE(g_handed);
        const desktop::WallpaperPictures handed = *g_handed;
        // QImage's comparison counts images of different formats as unequal, so both sides are
        // brought to one format. The picture is loaded now, before the saved callback runs below,
        // so that a rewrite of the same file cannot change the expected side.
        const QImage whole = g_wholeDesktop.isEmpty()
                                 ? QImage()
                                 : QImage(g_wholeDesktop).convertToFormat(QImage::Format_RGB32);

        // Nothing is rendered here: the settings still hold the mode Render stored, and with the
        // layout that is enough to find the files again.
        const desktop::WallpaperPictures saved =
            render::SavedPictures(settings, Layout(QString::fromLatin1(c.layout)));
        EXPECT_EQ(saved.whole, handed.whole);
        EXPECT_EQ(saved.alike, handed.alike);
        EXPECT_EQ(saved.screens, handed.screens);
        // Has to stop the test on a mismatch, because the loop indexes both lists with one
        // counter.
        ASSERT_EQ(saved.monitors.size(), handed.monitors.size());
        for (size_t i = 0; i < saved.monitors.size(); ++i) {
            EXPECT_EQ(saved.monitors[i].monitor, handed.monitors[i].monitor);
            EXPECT_EQ(saved.monitors[i].geometry, handed.monitors[i].geometry);
            EXPECT_EQ(saved.monitors[i].path, handed.monitors[i].path);
        }
        // The recorded copy lost its callback in RecordWallpaper, so its monitor list tells
        // whether there was one: pictures without separate monitors have none.
        EXPECT_EQ(saved.wholeDesktop == nullptr, handed.monitors.empty());
        if (saved.wholeDesktop) {
            EXPECT_EQ(QImage(saved.wholeDesktop()).convertToFormat(QImage::Format_RGB32), whole);
        }
    }
}

} // namespace
