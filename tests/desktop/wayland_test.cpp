// The Wayland ways against a real headless sway: sway's own background through its IPC, and a
// swaybg of ours per output as every other wlroots compositor gets it (and Hyprland without
// hyprpaper), read back by screenshots, with one picture for every output and with each
// output's own.
#include "desktop/apply_wallpaper.h"
#include "desktop/compositor_outputs.h"
#include "desktop/desktop_choice.h"
#include "desktop/desktop_return_watch.h"
#include "desktop/hyprpaper_starts.h"
#include "desktop/swaybg_client.h"
#include "desktop/wallpaper_files.h"
#include "desktop/wallpaper_hyprland.h"
#include "desktop/wallpaper_sway.h"
#include "desktop/wallpaper_wlroots.h"
#include "render/live_render.h"
#include "settings/vo_settings.h"
#include "support/headless_sway.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"
#include "support/test_maps.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace desktop;

namespace {

// The size of the output that Start creates and the default size of Quarters, so such a picture
// shows unscaled on it. Other values follow from it: the monitors placed at x = 320 sit just right
// of an output this wide, and the sway dump is expected to say 320x240.
constexpr QSize kOutputSize(320, 240);
// A second output of another size and shape, for the pictures of each output.
constexpr QSize kOtherSize(400, 320);

// Four coloured quarters, so a picture shown mirrored, shifted or cut shows as different.
QImage Quarters(QColor a, QColor b, QColor c, QColor d, QSize size = kOutputSize) {
    // QImage leaves its pixels uninitialised here, so the four rectangles below must cover the
    // whole image between them.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // The right and bottom quarters take what is left after the halving, so an odd size has no
    // unpainted edge: a width of 321 gives w = 160 and a right part of 161.
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, a);
    painter.fillRect(w, 0, size.width() - w, h, b);
    painter.fillRect(0, h, w, size.height() - h, c);
    painter.fillRect(w, h, size.width() - w, size.height() - h, d);
    return image;
}

// Squares of 40 pixels in two colours at the output's own size: a picture made for another
// size, stretched, shows squares of another size.
QImage Checks(QColor a, QColor b, QSize size) {
    // Uninitialised as in Quarters: the loops must reach every pixel. Squares that stick out over
    // the right or bottom edge are clipped by the painter.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // The column and row numbers added together decide the colour: at x = 40, y = 0 the sum is 1
    // and gives b, at x = 40, y = 40 it is 2 and gives a. A 320x240 picture has 8 by 6 squares;
    // stretched to 400x320 its squares become 50 wide and about 53 high, which cannot pass for the
    // 40 pixel squares of a picture made for that size.
    for (int y = 0; y < size.height(); y += 40) {
        for (int x = 0; x < size.width(); x += 40)
            painter.fillRect(x, y, 40, 40, ((x + y) / 40) % 2 ? b : a);
    }
    return image;
}

// Whether `output` comes to show `picture` stretched over it, told by points away from the
// edges of its colours (a picture of another size is stretched with some blur there).
bool ShowsStretched(const testsupport::HeadlessSway& sway, const QString& output,
                    const QImage& picture) {
    // Compares by fractions of the width and height, not by pixel positions, so the screenshot and
    // the picture may differ in size.
    const auto matches = [&picture](const QImage& shown) {
        if (shown.isNull())
            return false;
        // The fractions keep clear of the middle, where Quarters changes colour, and of the square
        // edges of Checks. At a width of 320 they fall near x = 48, 112, 208 and 272, each about 8
        // pixels from the nearest edge; at a height of 240 the distance is about 4.
        for (const double fx : {0.15, 0.35, 0.65, 0.85}) {
            for (const double fy : {0.15, 0.35, 0.65, 0.85}) {
                // Both images are read at the same fraction of their own size: 0.65 is x = 208 or
                // so on a 320 wide output and 260 or so in a 400 wide picture.
                const QRgb a = shown.pixel(int(fx * shown.width()), int(fy * shown.height()));
                const QRgb e = picture.pixel(int(fx * picture.width()), int(fy * picture.height()));
                // A difference of up to 6 in each channel passes, which leaves room for rounding
                // in the scaling. The colours the tests use lie much further apart than that.
                if (qAbs(qRed(a) - qRed(e)) > 6 || qAbs(qGreen(a) - qGreen(e)) > 6 ||
                    qAbs(qBlue(a) - qBlue(e)) > 6)
                    return false;
            }
        }
        return true;
    };
    // Each try takes a new screenshot, so an older picture that is still on the screen delays the
    // answer and does not fail it. A null screenshot counts as not shown yet.
    return testsupport::WaitUntil([&] { return matches(sway.Screenshot(output)); }, 15);
}

// Whether `output` comes to show `picture` at its own size, pixel for pixel.
bool ShowsOwnPicture(const testsupport::HeadlessSway& sway, const QString& output,
                     const QImage& picture) {
    // The sizes are compared first: a picture of another size fails here before any pixel is
    // looked at. Use ShowsStretched for a picture that was not made for this output.
    const QImage shown = sway.WaitUntilShown(output, picture);
    return shown.size() == picture.size() && testsupport::ShowsPicture(shown, picture);
}

// Saves under the home folder and returns the full path. The folder name has a space and letters
// beyond ASCII on purpose of the checks: each path then has to survive sway's command syntax, a
// swaybg command line and hyprctl's arguments. BMP keeps the pixels exact, which the pixel
// comparisons need. A second picture of the same name replaces the first.
QString SavePicture(const QImage& image, const QString& name) {
    const QString path = QDir::home().filePath(QStringLiteral("pictures ÆØ/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "BMP");
    return path;
}

// Waits until `process` has ended, for at most ten seconds.
bool WaitUntilEnded(const SwaybgProcess& process) {
    // A process counts as ended when its stat file is gone, or when it is a zombie, which runs no
    // more but still has its entry until its parent collects it.
    return testsupport::WaitUntil(
        [&] {
            // The state letter follows the command name in brackets, so a zombie reads like "1234
            // (swaybg) Z 1 ...". Searching with the bracket and the spaces keeps a Z elsewhere in
            // the line from matching.
            QFile stat(QStringLiteral("/proc/%1/stat").arg(process.pid));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        },
        10);
}

// A test with a headless sway and WAYLAND_DISPLAY naming it. Every swaybg of ours ends with it.
class WaylandTest : public ::testing::Test {
protected:
    // With ownBackground true sway draws the background itself; with false that is left to the
    // swaybgs under test. GTEST_SKIP returns from this method alone, so a test must ask
    // IsSkipped() right after the call and return, or it would go on with a null m_sway.
    void Start(bool ownBackground) {
        if (const QString why = testsupport::HeadlessSway::WhyItCannotRun(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        // The first output gets kOutputSize and is the HEADLESS-1 of the tests; further ones come
        // from AddOutput.
        m_sway = std::make_unique<testsupport::HeadlessSway>(ownBackground, kOutputSize);
        ASSERT_TRUE(m_sway->isReady());
        // Set after sway is ready, since the display name comes from it. Programs started from
        // here on inherit the variable and so reach this sway and not the compositor of the
        // machine.
        m_display = std::make_unique<testsupport::ScopedEnv>("WAYLAND_DISPLAY",
                                                             m_sway->waylandDisplay().toUtf8());
    }
    // The order is the reverse of the start: the swaybgs end while their compositor still runs,
    // then the variable goes, then sway itself. This runs after a skipped test too, where both
    // pointers may be null and the resets do nothing.
    void TearDown() override {
        EndSwaybgs();
        m_display.reset();
        m_sway.reset();
    }

    // Null until Start has found that sway can run.
    std::unique_ptr<testsupport::HeadlessSway> m_sway;
    // Declared after m_sway, so that it is also destroyed first and never outlives the compositor
    // it names.
    std::unique_ptr<testsupport::ScopedEnv> m_display;
};

// ---- Which way a Wayland session gets ------------------------------------------------------

TEST(WaylandDetection, CompositorsGetTheirWayAndAnyOtherWaylandSessionGetsSwaybg) {
    // The rows pin down what decides between the ways: Hyprland and niri are known by name alone,
    // Hyprland also by its signature and sway by its socket, both without a desktop name. A name
    // without a way of its own, or no name at all, falls back to wlroots if there is a Wayland
    // display. The two qtile rows differ in nothing but that display.
    const struct {
        const char* currentDesktop;
        const char* swaySocket;
        const char* hyprlandSignature;
        const char* waylandDisplay;
        const char* expected;
    } cases[] = {
        {"Hyprland", "", "", "", "Hyprland"},
        {"", "", "v0.41_1700000000", "wayland-1", "Hyprland"},
        {"river", "", "", "wayland-1", "wlroots"},
        {"labwc:wlroots", "", "", "wayland-0", "wlroots"},
        {"niri", "", "", "", "wlroots"},
        {"", "", "", "wayland-1", "wlroots"},
        {"qtile", "", "", "wayland-1", "wlroots"},
        // qtile as an X11 window manager: the root window.
        {"qtile", "", "", "", ""},
        // Compositors with a way of their own keep it on Wayland.
        {"GNOME", "", "", "wayland-0", "GNOME"},
        {"KDE", "", "", "wayland-0", "KDE Plasma"},
        {"", "/run/user/1000/sway-ipc.sock", "", "wayland-1", "sway"},
        {"sway", "", "", "wayland-1", "sway"},
    };
    for (const auto& c : cases) {
        // The three assignments after this replace whatever From put in these fields, so the row
        // decides and not the session the test runs in.
        DesktopSession session = DesktopSession::From(QString::fromUtf8(c.currentDesktop), {}, {});
        session.swaySocket = QString::fromUtf8(c.swaySocket);
        session.hyprlandSignature = QString::fromUtf8(c.hyprlandSignature);
        session.waylandDisplay = QString::fromUtf8(c.waylandDisplay);
        // The pointer is null when no way fits. The comparison then uses an empty name, so a
        // missing way is reported as a failed row instead of ending the test program.
        const DesktopWay* way = ChooseDesktopWay(session);
        EXPECT_EQ(way ? way->name : QString(), QString::fromUtf8(c.expected))
            << c.currentDesktop << " " << c.swaySocket << " " << c.hyprlandSignature << " "
            << c.waylandDisplay;
    }
}

TEST(WlrRandr, NamesTheEnabledOutputsFromEitherListing) {
    const CompositorOutputs json{
        WlrRandrOutputsFromJson(R"([{"name":"DP-1","enabled":true,"modes":[{"width":800,
                                     "height":600,"current":true}]},
                                   {"name":"eDP-1","enabled":false,"modes":[]},
                                   {"name":"HDMI-A-1","enabled":true,"modes":[{"width":640,
                                     "height":480,"current":true}]}])"),
        {}};
    EXPECT_EQ(json.EnabledNames(), (QStringList{"DP-1", "HDMI-A-1"}));
    // Debian 12's wlr-randr 0.2.0 has only the plain listing.
    const CompositorOutputs text{
        WlrRandrOutputsFromText("HEADLESS-1 \"Headless output 1\"\n  Enabled: no\n  Modes:\n"
                                "    0x0 px\nDP-2 \"Dell Inc. U2719D (DP-2)\"\n  Enabled: yes\n"
                                "  Modes:\n    2560x1440 px, 59.951000 Hz (preferred, current)\n"
                                "  Position: 0,0\n  Transform: normal\n  Scale: 1.000000\n"),
        {}};
    EXPECT_EQ(text.EnabledNames(), (QStringList{"DP-2"}));
    EXPECT_TRUE(WlrRandrOutputsFromText("").empty());
    EXPECT_TRUE(WlrRandrOutputsFromJson("[]").empty());
}

// ---- sway's own background -----------------------------------------------------------------

TEST_F(WaylandTest, SwayShowsThePictureThroughItsOwnBackgroundClient) {
    Start(true);
    if (IsSkipped())
        return;
    const QImage picture = Quarters(Qt::red, Qt::blue, Qt::green, Qt::yellow);
    SwayWallpaper sway(m_sway->swaySocket());
    // The file name has a space as well as the folder, so the path reaches sway whole only if it
    // is quoted in the command.
    ASSERT_TRUE(sway.SetWallpaper(SavePicture(picture, QStringLiteral("a b.bmp"))).Ok());
    // Through sway's own background the status is a plain Ok. A swaybg of ours can at best give
    // Uncertain, as the tests further down expect.
    const WallpaperStatus status = sway.ApplyChanges();
    EXPECT_TRUE(status.Ok()) << status.reason.toStdString();
    const QImage shown = m_sway->WaitUntilShown(QStringLiteral("HEADLESS-1"), picture);
    EXPECT_TRUE(testsupport::ShowsPicture(shown, picture));
    EXPECT_TRUE(sway.DumpState().contains(QStringLiteral("Output HEADLESS-1: 320x240, active 1.")))
        << sway.DumpState().join(u'\n').toStdString();
}

// sway's reload gives each output its configured background again: the updater's watch tells,
// so that the picture is handed again.
TEST_F(WaylandTest, SwaysReloadIsNoticedAsADesktopThatComesBack) {
    Start(true);
    if (IsSkipped())
        return;
    const QImage picture = Quarters(Qt::red, Qt::blue, Qt::green, Qt::yellow);
    const QString path = SavePicture(picture, QStringLiteral("reload.bmp"));
    const auto hand = [&] {
        SwayWallpaper sway(m_sway->swaySocket());
        ASSERT_TRUE(sway.SetWallpaper(path).Ok());
        ASSERT_TRUE(sway.ApplyChanges().Ok());
        EXPECT_TRUE(testsupport::ShowsPicture(
            m_sway->WaitUntilShown(QStringLiteral("HEADLESS-1"), picture), picture));
    };
    ASSERT_NO_FATAL_FAILURE(hand());
    testsupport::EnsureGuiApplication(); // the watch's events come through Qt's event loop
    testsupport::ScopedEnv socket("SWAYSOCK", m_sway->swaySocket().toUtf8());
    DesktopReturnWatch watch;
    int appeared = 0;
    QObject::connect(&watch, &DesktopReturnWatch::desktopAppeared, [&] { ++appeared; });
    ASSERT_TRUE(m_sway->Command(QStringLiteral("reload")));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return appeared == 1; }, 30));
    // The configured background is back; handed again, the picture shows.
    EXPECT_FALSE(
        testsupport::ShowsPicture(m_sway->Screenshot(QStringLiteral("HEADLESS-1")), picture));
    ASSERT_NO_FATAL_FAILURE(hand());
}

// Each output its own picture at its own size, through the wallpaper step as a live render
// hands it over. An output that no monitor names shows the primary monitor's picture (what it
// had goes once the new pictures show), a monitor that sway lacks is reported, and one picture
// for every output again covers them all.
TEST_F(WaylandTest, SwayShowsEachOutputItsOwnPicture) {
    Start(true);
    if (IsSkipped())
        return;
    // The names are asserted because the rest of the test writes them out; were they numbered
    // otherwise, each later check would look at the wrong output.
    ASSERT_EQ(m_sway->AddOutput(kOtherSize), QStringLiteral("HEADLESS-2"));
    ASSERT_EQ(m_sway->AddOutput(kOutputSize), QStringLiteral("HEADLESS-3"));
    CVOSettings settings;
    // The session is built by hand, and the factories below capture a copy of it, so both ways are
    // made for this sway whatever the environment says.
    DesktopSession session = DesktopSession::From(QStringLiteral("sway"), {}, {});
    session.swaySocket = m_sway->swaySocket();
    session.waylandDisplay = m_sway->waylandDisplay();
    const WallpaperBackends backends{session.Described(),
                                     [session] { return CreateDesktopWallpaper(session); },
                                     [session] { return CreateRootWindowWallpaper(session); }};
    // Each picture has colours of its own, so one left over from an earlier step cannot pass for
    // the one expected. The Checks are for single outputs and the Quarters picture for all of
    // them.
    const QImage one = Checks(Qt::red, Qt::blue, kOutputSize);
    const QImage two = Checks(Qt::green, Qt::yellow, kOtherSize);
    const QImage next = Checks(Qt::white, Qt::black, kOtherSize);
    const QImage all = Quarters(Qt::cyan, Qt::magenta, Qt::darkGreen, Qt::darkBlue);
    const QString onePath = SavePicture(one, QStringLiteral("one.bmp"));
    const QString twoPath = SavePicture(two, QStringLiteral("two.bmp"));
    const QString nextPath = SavePicture(next, QStringLiteral("next.bmp"));
    const QString allPath = SavePicture(all, QStringLiteral("whole.bmp"));
    const QStringList outputs = {"HEADLESS-1", "HEADLESS-2", "HEADLESS-3"};

    // One path stands for all outputs. The picture is 320x240, so on the 400x320 HEADLESS-2 it has
    // to be stretched, which is why ShowsStretched is used for the three.
    const WallpaperResult first = ApplyWallpaper(allPath, settings, backends);
    EXPECT_EQ(first.shown, WallpaperShown::Shown) << first.reason.toStdString();
    for (const QString& output : outputs)
        EXPECT_TRUE(ShowsStretched(*m_sway, output, all)) << output.toStdString();

    // HEADLESS-3 is left out on purpose. The monitor at (0, 0) is HEADLESS-1, so its picture is
    // the one expected there, and as both outputs have the same size it can be checked pixel for
    // pixel. The whole picture in allPath must not show up anywhere.
    const WallpaperResult both = ApplyWallpaper(
        WallpaperPictures{allPath,
                          {{"HEADLESS-1", QRect(QPoint(0, 0), kOutputSize), onePath},
                           {"HEADLESS-2", QRect(QPoint(320, 0), kOtherSize), twoPath}}},
        settings, backends);
    EXPECT_EQ(both.shown, WallpaperShown::Shown) << both.reason.toStdString();
    EXPECT_TRUE(ShowsOwnPicture(*m_sway, QStringLiteral("HEADLESS-1"), one));
    EXPECT_TRUE(ShowsOwnPicture(*m_sway, QStringLiteral("HEADLESS-2"), two));
    EXPECT_TRUE(ShowsOwnPicture(*m_sway, QStringLiteral("HEADLESS-3"), one));

    // HEADLESS-2 now lies at (0, 0), so its picture goes to the two outputs left out, shrunk from
    // 400x320 to 320x240. That they change also proves that their pictures from the step before do
    // not linger.
    const WallpaperResult partly =
        ApplyWallpaper(WallpaperPictures{allPath,
                                         {{"HEADLESS-2", QRect(QPoint(0, 0), kOtherSize), nextPath},
                                          {"GONE-1", QRect(QPoint(400, 0), kOutputSize), onePath}}},
                       settings, backends);
    // A monitor without an output lowers the result to CannotTell but does not stop the others
    // from being set, as the checks after this show.
    EXPECT_EQ(partly.shown, WallpaperShown::CannotTell) << partly.reason.toStdString();
    EXPECT_TRUE(partly.reason.contains(QStringLiteral(
        "sway has no output named GONE-1 (it has HEADLESS-1, HEADLESS-2, HEADLESS-3).")))
        << partly.reason.toStdString();
    EXPECT_TRUE(ShowsOwnPicture(*m_sway, QStringLiteral("HEADLESS-2"), next));
    for (const QString& output : {outputs[0], outputs[2]})
        EXPECT_TRUE(ShowsStretched(*m_sway, output, next)) << output.toStdString();

    // Back to one picture: it must replace what was set for each output by name, or the outputs
    // would keep their own pictures.
    const WallpaperResult single = ApplyWallpaper(allPath, settings, backends);
    EXPECT_EQ(single.shown, WallpaperShown::Shown) << single.reason.toStdString();
    for (const QString& output : outputs)
        EXPECT_TRUE(ShowsStretched(*m_sway, output, all)) << output.toStdString();
}

// ---- a swaybg of ours ----------------------------------------------------------------------

// A swaybg of ours that ends unasked leaves its output without our picture: the updater's
// watch tells, so that it is handed again. Ours that a new render replaces are not reported.
TEST_F(WaylandTest, ASwaybgOfOursThatEndsUnaskedIsNoticedAndOneReplacedIsNot) {
    Start(false);
    if (IsSkipped())
        return;
    testsupport::EnsureGuiApplication(); // the watch's events come through Qt's event loop
    WlrootsWallpaper wlroots;
    const auto show = [&](const QString& name) {
        ASSERT_TRUE(
            wlroots
                .SetWallpaper(SavePicture(Quarters(Qt::red, Qt::blue, Qt::green, Qt::yellow), name))
                .Ok());
        EXPECT_TRUE(wlroots.ApplyChanges().Uncertain());
    };
    ASSERT_NO_FATAL_FAILURE(show(QStringLiteral("first.bmp")));
    DesktopReturnWatch watch;
    int appeared = 0;
    QObject::connect(&watch, &DesktopReturnWatch::desktopAppeared, [&] { ++appeared; });

    // Replaced by the next render: the old one ends off the list. (That nothing is reported can
    // only be seen by waiting: twice the watch's settling time after the old one is gone.)
    const std::vector<SwaybgProcess> replaced = RunningSwaybgs();
    ASSERT_EQ(replaced.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(show(QStringLiteral("second.bmp")));
    EXPECT_TRUE(WaitUntilEnded(replaced.front()));
    testsupport::WaitUntil([] { return false; }, 1.0);
    EXPECT_EQ(appeared, 0);

    // Ended by someone else while listed.
    const std::vector<SwaybgProcess> shown = RunningSwaybgs();
    ASSERT_EQ(shown.size(), 1u);
    ::kill(static_cast<pid_t>(shown.front().pid), SIGTERM);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return appeared == 1; }, 30));
}

TEST_F(WaylandTest, SwaybgOfOursShowsThePictureOnEveryOutputAndReplacesTheOldOne) {
    Start(false);
    if (IsSkipped())
        return;
    const QString second = m_sway->AddOutput(kOutputSize);
    ASSERT_FALSE(second.isEmpty());
    // Someone else's swaybg (here on an output that is not there): never ours to end.
    QProcess foreign;
    foreign.start(QStringLiteral("swaybg"), {QStringLiteral("-o"), QStringLiteral("NOWHERE-9"),
                                             QStringLiteral("-c"), QStringLiteral("#000000")});
    ASSERT_TRUE(foreign.waitForStarted(10000));

    const QImage first = Quarters(Qt::red, Qt::blue, Qt::green, Qt::yellow);
    WlrootsWallpaper wlroots;
    ASSERT_TRUE(wlroots.SetWallpaper(SavePicture(first, QStringLiteral("first.bmp"))).Ok());
    const WallpaperStatus shownFirst = wlroots.ApplyChanges();
    // Handed over for good, but nothing can tell whether something covers the background.
    EXPECT_TRUE(shownFirst.Uncertain()) << shownFirst.reason.toStdString();
    EXPECT_TRUE(shownFirst.OlderReleased());
    EXPECT_TRUE(shownFirst.reason.contains(QStringLiteral("HEADLESS-1, ") + second))
        << shownFirst.reason.toStdString();
    for (const QString& output : {QStringLiteral("HEADLESS-1"), second})
        EXPECT_TRUE(testsupport::ShowsPicture(m_sway->WaitUntilShown(output, first), first))
            << output.toStdString();
    const std::vector<SwaybgProcess> before = RunningSwaybgs();
    ASSERT_EQ(before.size(), 2u);
    // Each outside our session and process group, so that it outlives the updater.
    for (const SwaybgProcess& process : before) {
        EXPECT_NE(::getsid(static_cast<pid_t>(process.pid)), ::getsid(0));
        EXPECT_NE(::getpgid(static_cast<pid_t>(process.pid)), ::getpgrp());
    }

    const QImage next = Quarters(Qt::white, Qt::black, Qt::cyan, Qt::magenta);
    ASSERT_TRUE(wlroots.SetWallpaper(SavePicture(next, QStringLiteral("next.bmp"))).Ok());
    EXPECT_TRUE(wlroots.ApplyChanges().Uncertain());
    for (const QString& output : {QStringLiteral("HEADLESS-1"), second})
        EXPECT_TRUE(testsupport::ShowsPicture(m_sway->WaitUntilShown(output, next), next))
            << output.toStdString();
    for (const SwaybgProcess& old : before)
        EXPECT_TRUE(WaitUntilEnded(old)) << old.pid;
    const std::vector<SwaybgProcess> after = RunningSwaybgs();
    EXPECT_EQ(after.size(), 2u);
    const QStringList dump = wlroots.DumpState();
    EXPECT_EQ(dump.filter(QStringLiteral("next.bmp -m stretch.")).size(), 2)
        << dump.join(u'\n').toStdString();
    EXPECT_EQ(foreign.state(), QProcess::Running);
    foreign.terminate();
    foreign.waitForFinished(10000);
}

// Each output its own picture through the wallpaper step; an output that no monitor names shows
// the primary monitor's, and a monitor that the compositor lacks is reported.
TEST_F(WaylandTest, SwaybgOfOursShowsEachOutputItsOwnPicture) {
    Start(false);
    if (IsSkipped())
        return;
    ASSERT_EQ(m_sway->AddOutput(kOtherSize), QStringLiteral("HEADLESS-2"));
    CVOSettings settings;
    // The name river leads to the wlroots way, as the table in the detection test shows, although
    // the compositor behind the display is sway.
    DesktopSession session = DesktopSession::From(QStringLiteral("river"), {}, {});
    session.waylandDisplay = m_sway->waylandDisplay();
    const WallpaperBackends backends{session.Described(),
                                     [session] { return CreateDesktopWallpaper(session); },
                                     [session] { return CreateRootWindowWallpaper(session); }};
    const QImage one = Checks(Qt::red, Qt::blue, kOutputSize);
    const QImage two = Checks(Qt::green, Qt::yellow, kOtherSize);
    // Needed to fill in WallpaperPictures, but expected on no output: one without a monitor gets
    // the primary monitor's picture and not this one.
    const QString whole = SavePicture(Quarters(Qt::cyan, Qt::magenta, Qt::darkGreen, Qt::darkBlue),
                                      QStringLiteral("whole.bmp"));
    const QString onePath = SavePicture(one, QStringLiteral("one.bmp"));
    const QString twoPath = SavePicture(two, QStringLiteral("two.bmp"));

    const WallpaperResult both = ApplyWallpaper(
        WallpaperPictures{whole,
                          {{"HEADLESS-1", QRect(QPoint(0, 0), kOutputSize), onePath},
                           {"HEADLESS-2", QRect(QPoint(320, 0), kOtherSize), twoPath}}},
        settings, backends);
    // CannotTell is the best result this way can give, even with each monitor found, so the
    // screenshots have to prove that the pictures show.
    EXPECT_EQ(both.shown, WallpaperShown::CannotTell) << both.reason.toStdString();
    EXPECT_TRUE(ShowsOwnPicture(*m_sway, QStringLiteral("HEADLESS-1"), one));
    EXPECT_TRUE(ShowsOwnPicture(*m_sway, QStringLiteral("HEADLESS-2"), two));
    // Exactly one swaybg for each output, each told its output by name. The " -i " in the pattern
    // ends the name, so HEADLESS-1 could not match a longer one such as HEADLESS-10.
    const QStringList swaybgs = DescribeSwaybgs();
    ASSERT_EQ(swaybgs.size(), 2) << swaybgs.join(u'\n').toStdString();
    EXPECT_EQ(swaybgs.filter(QStringLiteral("-o HEADLESS-1 -i ")).size(), 1);
    EXPECT_EQ(swaybgs.filter(QStringLiteral("-o HEADLESS-2 -i ")).size(), 1);

    // The result here is the same as in the step before, so the missing monitor can be told by the
    // reason text alone.
    const WallpaperResult partly =
        ApplyWallpaper(WallpaperPictures{whole,
                                         {{"HEADLESS-2", QRect(QPoint(0, 0), kOtherSize), twoPath},
                                          {"GONE-1", QRect(QPoint(400, 0), kOutputSize), onePath}}},
                       settings, backends);
    EXPECT_EQ(partly.shown, WallpaperShown::CannotTell);
    EXPECT_TRUE(partly.reason.contains(QStringLiteral(
        "The compositor has no output named GONE-1 (it has HEADLESS-1, HEADLESS-2).")))
        << partly.reason.toStdString();
    EXPECT_TRUE(ShowsOwnPicture(*m_sway, QStringLiteral("HEADLESS-2"), two));
    // The primary monitor's picture, stretched over the output that no monitor names.
    EXPECT_TRUE(ShowsStretched(*m_sway, QStringLiteral("HEADLESS-1"), two));
    // Still one for each real output: the swaybgs of the step before are gone and none was started
    // for GONE-1.
    EXPECT_EQ(RunningSwaybgs().size(), 2u);
}

// swaybg reads a file that must stay as it is, while the render writes to the same path each time.
// The wallpaper step therefore gives swaybg a published file of its own, and this test follows
// those files over two changes.
TEST_F(WaylandTest, WallpaperStepKeepsOnlyThePictureOurSwaybgShows) {
    Start(false);
    if (IsSkipped())
        return;
    CVOSettings settings;
    const QString path = QDir::homePath() + QStringLiteral("/Current Image.bmp");
    DesktopSession session = DesktopSession::From(QStringLiteral("river"), {}, {});
    session.waylandDisplay = m_sway->waylandDisplay();
    const WallpaperBackends backends{session.Described(),
                                     [session] { return CreateDesktopWallpaper(session); },
                                     [session] { return CreateRootWindowWallpaper(session); }};
    // Looks at the same folder as the wallpaper step, to list what that has published.
    const WallpaperFiles files(WallpaperFilesFolder());
    for (const QImage& picture : {Quarters(Qt::red, Qt::blue, Qt::green, Qt::yellow),
                                  Quarters(Qt::white, Qt::black, Qt::cyan, Qt::magenta)}) {
        // The second round overwrites the file of the first, so the path handed to ApplyWallpaper
        // is the same and the content is new.
        ASSERT_TRUE(picture.save(path, "BMP"));
        const WallpaperResult result = ApplyWallpaper(path, settings, backends);
        EXPECT_EQ(result.shown, WallpaperShown::CannotTell) << result.reason.toStdString();
        EXPECT_EQ(result.desktop, QStringLiteral("river"));
        EXPECT_TRUE(testsupport::ShowsPicture(
            m_sway->WaitUntilShown(QStringLiteral("HEADLESS-1"), picture), picture));
        // The picture our swaybg reads stays; the one before it goes with its swaybg.
        const QStringList published = files.Published();
        // In the second round this proves the clean-up: with the first round's file still there
        // the list would have two entries.
        ASSERT_EQ(published.size(), 1);
        // The command line must hold the name of the published file, which ties the file that was
        // kept to the swaybg that runs.
        EXPECT_TRUE(DescribeSwaybgs().first().contains(published.first()));
    }
}

// A new swaybg that fails must not cost the user the picture already on the screen: the old one is
// ended after the new one has proved to run, not before.
TEST_F(WaylandTest, SwaybgThatCannotRunFailsWithItsReasonAndTheOldOneStays) {
    Start(false);
    if (IsSkipped())
        return;
    const QImage first = Quarters(Qt::red, Qt::blue, Qt::green, Qt::yellow);
    const QString picture = SavePicture(first, QStringLiteral("first.bmp"));
    // Uncertain is success here, as with the whole wlroots way. This swaybg is the one that must
    // survive the cases below.
    ASSERT_TRUE(ShowWithSwaybg(picture, {QStringLiteral("HEADLESS-1")}).Uncertain());
    const std::vector<SwaybgProcess> before = RunningSwaybgs();
    ASSERT_EQ(before.size(), 1u);

    // Each row breaks one thing and leaves the other variable alone, which nullptr stands for:
    // first a display that no compositor serves, then a PATH without swaybg.
    const struct {
        const char* waylandDisplay;
        const char* path;
        const char* reason;
    } cases[] = {
        {"wayland-nothing-here", nullptr, "Unable to connect to the compositor"},
        {nullptr, "/nonexistent", "swaybg is not installed"},
    };
    for (const auto& c : cases) {
        // Optional, so that a row sets just the variable it names. Both end with the round, so the
        // next row and the final screenshot see the real display and PATH again.
        std::optional<testsupport::ScopedEnv> display, path;
        if (c.waylandDisplay)
            display.emplace("WAYLAND_DISPLAY", QByteArray(c.waylandDisplay));
        if (c.path)
            path.emplace("PATH", QByteArray(c.path));
        const WallpaperStatus status = ShowWithSwaybg(picture, {QStringLiteral("HEADLESS-1")});
        // A status is Ok, Uncertain or failed; neither of the first two means that the change
        // failed for certain.
        EXPECT_FALSE(status.Ok());
        EXPECT_FALSE(status.Uncertain()) << status.reason.toStdString();
        EXPECT_TRUE(status.reason.contains(QString::fromUtf8(c.reason)))
            << status.reason.toStdString();
        const std::vector<SwaybgProcess> now = RunningSwaybgs();
        ASSERT_EQ(now.size(), 1u) << c.reason;
        // The same process number, not just the same count, shows that the old swaybg was kept and
        // not replaced by another.
        EXPECT_EQ(now[0].pid, before[0].pid);
    }
    EXPECT_TRUE(testsupport::ShowsPicture(
        m_sway->WaitUntilShown(QStringLiteral("HEADLESS-1"), first), first));
}

// ---- Hyprland ------------------------------------------------------------------------------

// Hyprland is not packaged for Debian 12, so it cannot run on a build machine: a stand-in
// hyprctl on PATH answers as hyprctl does, as the mode in HYPRCTL_MODE says, and records each
// call's arguments, one line a call. Its monitors are the headless sway's outputs, so the
// swaybg that stands in for a missing hyprpaper draws on a real compositor.
//   modes: "current" (hyprpaper loads on the fly), "preload" (hyprpaper before 0.7),
//          "missing" (hyprpaper does not run)
void WriteHyprctl(const QString& folder, const QString& calls) {
    const QByteArray script = R"sh(#!/bin/sh
printf '%s\n' "$*" >> ')sh" + QFile::encodeName(calls) +
                              R"sh('
case "$1 $2" in
"monitors -j")
  echo '[{"id": 0, "name": "HEADLESS-1", "width": 320, "height": 240, "x": 0, "y": 0},
        {"id": 1, "name": "HEADLESS-2", "width": 400, "height": 320, "x": 320, "y": 0},
        {"id": 2, "name": "HEADLESS-9", "width": 640, "height": 480, "disabled": true}]'
  exit 0 ;;
"hyprpaper preload")
  printf '%s\n' "$3" >> "$0.preloaded"; echo ok; exit 0 ;;
"hyprpaper unload")
  echo ok; exit 0 ;;
"hyprpaper listactive")
  echo "HEADLESS-1 = /somewhere.png"; exit 0 ;;
"hyprpaper wallpaper")
  case "$HYPRCTL_MODE" in
  current) echo ok ;;
  preload)
    if grep -qxF -- "${3#*,}" "$0.preloaded" 2>/dev/null; then echo ok
    else echo "wallpaper failed (not preloaded)"; fi ;;
  missing)
    echo "Couldn't connect to /run/user/1000/hypr/x/.hyprpaper.sock. (3)"; exit 3 ;;
  esac
  exit 0 ;;
esac
echo "unknown request"; exit 1
)sh";
    testsupport::WriteFile(folder + QStringLiteral("/hyprctl"), script);
    QFile::setPermissions(folder + QStringLiteral("/hyprctl"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(WaylandTest, HyprlandSetsEachMonitorThroughHyprpaperOrElseOurSwaybg) {
    Start(false);
    if (IsSkipped())
        return;
    ASSERT_EQ(m_sway->AddOutput(kOutputSize), QStringLiteral("HEADLESS-2"));
    const QImage first = Quarters(Qt::red, Qt::blue, Qt::green, Qt::yellow);
    const QString picture = SavePicture(first, QStringLiteral("first.bmp"));
    const QString tools = QDir::home().filePath(QStringLiteral("tools"));
    const QString calls = QDir::home().filePath(QStringLiteral("hyprctl calls"));
    WriteHyprctl(tools, calls);
    testsupport::ScopedEnv path("PATH", (tools + u':').toUtf8() + qgetenv("PATH"));

    const QString one = QStringLiteral("hyprpaper wallpaper HEADLESS-1,") + picture;
    const QString two = QStringLiteral("hyprpaper wallpaper HEADLESS-2,") + picture;
    // The expected calls show the whole protocol. In preload mode HEADLESS-1 is refused, the
    // picture is preloaded and the call repeated; HEADLESS-2 then works at once, because it uses
    // the same picture, and the unload comes once at the end. In missing mode the first failure
    // settles it and HEADLESS-2 is not tried.
    const struct {
        const char* mode;
        QStringList calls;
        bool ok;
    } cases[] = {
        {"current", {QStringLiteral("monitors -j"), one, two}, true},
        {"preload",
         {QStringLiteral("monitors -j"), one, QStringLiteral("hyprpaper preload ") + picture, one,
          two, QStringLiteral("hyprpaper unload unused")},
         true},
        {"missing", {QStringLiteral("monitors -j"), one}, false},
    };
    // The missing case has to stay last: the two swaybgs it leaves running are the ones that the
    // end of the test expects to see end.
    for (const auto& c : cases) {
        // Both files are appended to by the script. Left in place, they would mix the calls of two
        // cases, and a picture preloaded in one would count as preloaded in the next.
        QFile::remove(calls);
        QFile::remove(tools + QStringLiteral("/hyprctl.preloaded"));
        testsupport::ScopedEnv mode("HYPRCTL_MODE", QByteArray(c.mode));
        HyprlandWallpaper hyprland;
        ASSERT_TRUE(hyprland.SetWallpaper(picture).Ok());
        const WallpaperStatus status = hyprland.ApplyChanges();
        // The whole list is compared, so an extra call or another order fails as well as a missing
        // one.
        EXPECT_EQ(QString::fromUtf8(testsupport::ReadFile(calls)).split(u'\n', Qt::SkipEmptyParts),
                  c.calls)
            << c.mode;
        EXPECT_EQ(status.Ok(), c.ok) << c.mode << ": " << status.reason.toStdString();
        if (c.ok) {
            EXPECT_TRUE(RunningSwaybgs().empty()) << c.mode;
            continue;
        }
        // Without hyprpaper: a swaybg of ours on each monitor that Hyprland named.
        EXPECT_TRUE(status.Uncertain()) << status.reason.toStdString();
        // The reason keeps hyprctl's own words, so the log tells why a swaybg was used.
        EXPECT_TRUE(status.reason.contains(QStringLiteral("Couldn't connect")))
            << status.reason.toStdString();
        EXPECT_EQ(RunningSwaybgs().size(), 2u);
        for (const QString& output : {QStringLiteral("HEADLESS-1"), QStringLiteral("HEADLESS-2")})
            EXPECT_TRUE(testsupport::ShowsPicture(m_sway->WaitUntilShown(output, first), first))
                << output.toStdString();
    }
    // Once hyprpaper is back, our swaybgs end so as not to cover its picture.
    testsupport::ScopedEnv mode("HYPRCTL_MODE", QByteArray("current"));
    HyprlandWallpaper hyprland;
    ASSERT_TRUE(hyprland.SetWallpaper(picture).Ok());
    EXPECT_TRUE(hyprland.ApplyChanges().Ok());
    // Fails if the swaybgs of the missing case were left over the background that hyprpaper draws.
    EXPECT_TRUE(RunningSwaybgs().empty());
}

TEST_F(WaylandTest, HyprlandGivesEachMonitorItsOwnPicture) {
    Start(false);
    if (IsSkipped())
        return;
    ASSERT_EQ(m_sway->AddOutput(kOtherSize), QStringLiteral("HEADLESS-2"));
    const QImage one = Checks(Qt::red, Qt::blue, kOutputSize);
    const QImage two = Checks(Qt::green, Qt::yellow, kOtherSize);
    const QString onePath = SavePicture(one, QStringLiteral("one.bmp"));
    const QString twoPath = SavePicture(two, QStringLiteral("two.bmp"));
    const QString tools = QDir::home().filePath(QStringLiteral("tools"));
    const QString calls = QDir::home().filePath(QStringLiteral("hyprctl calls"));
    WriteHyprctl(tools, calls);
    testsupport::ScopedEnv path("PATH", (tools + u':').toUtf8() + qgetenv("PATH"));

    const std::vector<MonitorPicture> pictures = {
        {"HEADLESS-1", QRect(QPoint(0, 0), kOutputSize), onePath},
        {"HEADLESS-2", QRect(QPoint(320, 0), kOtherSize), twoPath}};
    // A copy, so that the other rows keep a list in which each monitor exists.
    std::vector<MonitorPicture> withGone = pictures;
    withGone.push_back({"GONE-1", QRect(QPoint(720, 0), kOutputSize), onePath});
    const QString monitors = QStringLiteral("monitors -j");
    const QString first = QStringLiteral("hyprpaper wallpaper HEADLESS-1,") + onePath;
    const QString second = QStringLiteral("hyprpaper wallpaper HEADLESS-2,") + twoPath;
    // Unlike in the test before, the two pictures differ, so in preload mode each monitor is
    // refused once and needs a preload of its own; the unload still comes once, after both. GONE-1
    // leaves no trace in the calls: it is dropped by the answer to "monitors -j" before hyprpaper
    // is asked.
    const struct {
        const char* mode;
        // Points to one of the two lists above. The address also tells the row with the missing
        // monitor from the others further down.
        const std::vector<MonitorPicture>* pictures;
        QStringList calls;
        bool ok;
    } cases[] = {
        {"current", &pictures, {monitors, first, second}, true},
        {"preload",
         &pictures,
         {monitors, first, QStringLiteral("hyprpaper preload ") + onePath, first, second,
          QStringLiteral("hyprpaper preload ") + twoPath, second,
          QStringLiteral("hyprpaper unload unused")},
         true},
        // A monitor that Hyprland lacks: the others are set, and it is reported.
        {"current", &withGone, {monitors, first, second}, false},
        {"missing", &pictures, {monitors, first}, false},
    };
    for (const auto& c : cases) {
        QFile::remove(calls);
        QFile::remove(tools + QStringLiteral("/hyprctl.preloaded"));
        testsupport::ScopedEnv mode("HYPRCTL_MODE", QByteArray(c.mode));
        HyprlandWallpaper hyprland;
        ASSERT_TRUE(hyprland.SetMonitorWallpapers(*c.pictures).Ok());
        const WallpaperStatus status = hyprland.ApplyChanges();
        EXPECT_EQ(QString::fromUtf8(testsupport::ReadFile(calls)).split(u'\n', Qt::SkipEmptyParts),
                  c.calls)
            << c.mode;
        EXPECT_EQ(status.Ok(), c.ok) << c.mode << ": " << status.reason.toStdString();
        if (c.ok)
            continue;
        // Both remaining rows end as Uncertain, for different reasons: a monitor that is missing,
        // or a fallback to swaybg.
        EXPECT_TRUE(status.Uncertain()) << status.reason.toStdString();
        if (c.pictures == &withGone) {
            EXPECT_TRUE(
                status.reason.contains(QStringLiteral("Hyprland has no output named GONE-1")))
                << status.reason.toStdString();
            continue;
        }
        // Without hyprpaper: a swaybg of ours on each monitor, with its own picture.
        EXPECT_TRUE(ShowsOwnPicture(*m_sway, QStringLiteral("HEADLESS-1"), one));
        EXPECT_TRUE(ShowsOwnPicture(*m_sway, QStringLiteral("HEADLESS-2"), two));
    }
}

// hyprpaper (not in Debian 12, so its socket stands in for it) shows its own configuration's
// wallpapers when it starts: each socket it makes anew in the instance's folder is reported.
TEST(Hyprland, EachStartOfHyprpaperIsReported) {
    testsupport::EnsureGuiApplication();
    const QString runtime = QDir::homePath() + QStringLiteral("/runtime");
    const QString folder = runtime + QStringLiteral("/hypr/abc_123");
    ASSERT_TRUE(QDir().mkpath(folder));
    HyprpaperStarts starts(QStringLiteral("abc_123"), runtime);
    EXPECT_EQ(starts.Folders(), QStringList{folder});
    int started = 0;
    QObject::connect(&starts, &HyprpaperStarts::started, [&] { ++started; });
    const QString socketPath = folder + QStringLiteral("/.hyprpaper.sock");
    // A socket made as hyprpaper makes it: bound, then left behind when it ends.
    const auto makeSocket = [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        return bound;
    };
    for (int start = 1; start <= 2; ++start) {
        QFile::remove(socketPath);
        ASSERT_TRUE(makeSocket());
        EXPECT_TRUE(testsupport::WaitUntil([&] { return started == start; }, 30)) << start;
    }
    // Another file of that name is no hyprpaper.
    QFile::remove(socketPath);
    QFile other(socketPath);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    testsupport::WaitUntil([] { return false; }, 0.5); // nothing can only be seen by waiting
    EXPECT_EQ(started, 2);
    // No instance, or one that could name another folder: nothing is followed.
    EXPECT_TRUE(HyprpaperStarts(QString(), runtime).Folders().isEmpty());
    EXPECT_TRUE(HyprpaperStarts(QStringLiteral("../hypr/abc_123"), runtime).Folders().isEmpty());
}

// Without hyprctl there is no list of monitors to start a swaybg on, so this is a plain failure
// and not the fallback used when hyprpaper is missing. It needs no compositor, hence no fixture.
TEST(Hyprland, AbsentHyprctlFailsWithAReason) {
    testsupport::ScopedEnv path("PATH", QByteArray("/nonexistent"));
    const QString picture =
        SavePicture(Quarters(Qt::red, Qt::blue, Qt::green, Qt::yellow), QStringLiteral("p.bmp"));
    HyprlandWallpaper hyprland;
    ASSERT_TRUE(hyprland.SetWallpaper(picture).Ok());
    const WallpaperStatus status = hyprland.ApplyChanges();
    EXPECT_FALSE(status.Ok());
    EXPECT_FALSE(status.Uncertain());
    EXPECT_TRUE(status.reason.contains(QStringLiteral("hyprctl is not installed")))
        << status.reason.toStdString();
}

TEST(Hyprland, ClassifiesHyprctlsAnswers) {
    const struct {
        const char* answer;
        HyprpaperAnswer expected;
    } cases[] = {
        {"ok\n", HyprpaperAnswer::Done},
        {"", HyprpaperAnswer::Done},
        {"Couldn't connect to /run/user/1000/hypr/abc/.hyprpaper.sock. (3)",
         HyprpaperAnswer::NotRunning},
        {"can't send: failed to connect to hyprpaper (is it running?)",
         HyprpaperAnswer::NotRunning},
        {"wallpaper failed (not preloaded)", HyprpaperAnswer::NotPreloaded},
        {"wallpaper failed (unsupported format)", HyprpaperAnswer::Refused},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyHyprpaperAnswer(c.answer), c.expected) << c.answer;
    EXPECT_EQ((CompositorOutputs{HyprlandOutputsFromJson(
                                     R"([{"id":0,"name":"DP-1","width":800,"height":600},
                                         {"id":1,"name":"HDMI-A-1","width":640,"height":480}])"),
                                 {}})
                  .EnabledNames(),
              (QStringList{"DP-1", "HDMI-A-1"}));
    EXPECT_TRUE(HyprlandOutputsFromJson("not json").empty());
}

// ---- A live render for two monitors on sway ------------------------------------------------

// The whole way from the render to the screen: each of sway's two outputs of different shapes
// shows a whole Earth of its own size (the halves map: the west red, the east blue).
TEST_F(WaylandTest, LiveRenderShowsEachSwayOutputItsOwnEarth) {
    Start(true);
    if (IsSkipped())
        return;
    ASSERT_EQ(m_sway->AddOutput(kOtherSize), QStringLiteral("HEADLESS-2"));
    testsupport::EnsureGuiApplication();
    testsupport::WriteDayAndNightMaps(QDir::homePath());
    CVOSettings settings;
    settings.SetImg(QDir::homePath() + "/day.png");
    settings.SetImg2(QDir::homePath() + "/night.png");
    settings.SetTerminator(0);
    settings.SetDrawClouds(0);
    settings.SetAutoBM2(0);
    settings.SetMonitors(1);
    testsupport::ScopedEnv desktop("XDG_CURRENT_DESKTOP", QByteArray("sway"));
    testsupport::ScopedEnv socket("SWAYSOCK", m_sway->swaySocket().toUtf8());
    render::ScreenLayout layout;
    layout.monitors = {{QStringLiteral("HEADLESS-1"), QRect(QPoint(0, 0), kOutputSize)},
                       {QStringLiteral("HEADLESS-2"), QRect(QPoint(320, 0), kOtherSize)}};

    const render::RenderOutcome outcome =
        render::RotateImage(settings, platform::GetSystemTimeUtc(), layout, &::ApplyWallpaper);
    ASSERT_TRUE(outcome.written) << outcome.failure.toStdString();
    ASSERT_TRUE(outcome.wallpaper);
    EXPECT_EQ(outcome.wallpaper->shown, WallpaperShown::Shown)
        << outcome.wallpaper->reason.toStdString();
    for (const auto& [output, size] : {std::pair{QStringLiteral("HEADLESS-1"), kOutputSize},
                                       std::pair{QStringLiteral("HEADLESS-2"), kOtherSize}}) {
        // Red on the left half and blue on the right, across the middle row and at its ends.
        const auto earthShown = [&](const QImage& shown) {
            if (shown.size() != size)
                return false;
            const int y = size.height() / 2;
            for (const int x : {2, size.width() / 4, size.width() / 2 - 3}) {
                if (shown.pixel(x, y) != qRgb(255, 0, 0))
                    return false;
            }
            for (const int x : {size.width() / 2 + 2, size.width() * 3 / 4, size.width() - 3}) {
                if (shown.pixel(x, y) != qRgb(0, 0, 255))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(
            testsupport::WaitUntil([&] { return earthShown(m_sway->Screenshot(output)); }, 15))
            << output.toStdString();
    }
}

// One render asks the compositor for its monitors once: the size step's answer serves the
// wallpaper step and the diagnostic dumps around it (Hyprland's `monitors -j` was asked up to
// four times a render).
TEST_F(WaylandTest, ARenderAsksForTheMonitorsOnce) {
    Start(false);
    if (IsSkipped())
        return;
    ASSERT_EQ(m_sway->AddOutput(kOtherSize), QStringLiteral("HEADLESS-2"));
    testsupport::EnsureGuiApplication();
    testsupport::WriteDayAndNightMaps(QDir::homePath());
    const QString tools = QDir::home().filePath(QStringLiteral("tools"));
    const QString calls = QDir::home().filePath(QStringLiteral("hyprctl calls"));
    WriteHyprctl(tools, calls);
    testsupport::ScopedEnv path("PATH", (tools + u':').toUtf8() + qgetenv("PATH"));
    testsupport::ScopedEnv mode("HYPRCTL_MODE", QByteArray("current"));
    testsupport::ScopedEnv desktop("XDG_CURRENT_DESKTOP", QByteArray("Hyprland"));
    testsupport::ScopedEnv signature("HYPRLAND_INSTANCE_SIGNATURE", QByteArray("v0.40_1"));
    CVOSettings settings;
    settings.SetImg(QDir::homePath() + "/day.png");
    settings.SetImg2(QDir::homePath() + "/night.png");
    settings.SetDrawClouds(0);
    settings.SetAutoBM2(0);
    settings.SetMonitors(1);
    settings.SetEnableLog(1);

    // The size step: the monitors as Hyprland names them, its answer carried on.
    const auto answer = std::make_shared<const CompositorOutputs>(
        AskCompositorOutputs(DesktopSession::FromProcess()));
    ASSERT_EQ(answer->EnabledNames(), (QStringList{"HEADLESS-1", "HEADLESS-2"}))
        << answer->error.toStdString();
    render::ScreenLayout layout;
    layout.monitors = {{QStringLiteral("HEADLESS-1"), QRect(QPoint(0, 0), kOutputSize)},
                       {QStringLiteral("HEADLESS-2"), QRect(QPoint(320, 0), kOtherSize)}};
    layout.outputs = answer;

    const render::RenderOutcome outcome =
        render::RotateImage(settings, platform::GetSystemTimeUtc(), layout, &::ApplyWallpaper);
    ASSERT_TRUE(outcome.wallpaper);
    EXPECT_EQ(outcome.wallpaper->shown, WallpaperShown::Shown)
        << outcome.wallpaper->reason.toStdString();
    const QStringList asked =
        QString::fromUtf8(testsupport::ReadFile(calls)).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(asked.filter(QStringLiteral("monitors")), QStringList{"monitors -j"})
        << asked.join(u'\n').toStdString();
    // The monitor that is switched off gets no picture.
    EXPECT_EQ(asked.filter(QStringLiteral("hyprpaper wallpaper")).size(), 2)
        << asked.join(u'\n').toStdString();
    EXPECT_TRUE(asked.filter(QStringLiteral("HEADLESS-9")).isEmpty());
}

} // namespace
