// The wallpaper step: its order and log lines against fake desktops, the X11 root window on a
// real X server (Xvfb), and the GNOME path against real GSettings in a process of its own
// (wallpaper_tool).
#include "desktop/apply_wallpaper.h"
#include "desktop/desktop_choice.h"

#include "desktop/fake_desktop_services.h"
#include "desktop/wallpaper_files.h"
#include "desktop/wallpaper_kde.h"
#include "desktop/wallpaper_x11.h"
#include "desktop/wallpaper_xfce.h"
#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"
#include "support/on_x_server.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/session_bus.h"
#include "support/temp_home.h"
#include "support/tool_locale.h"
#include "support/user_files.h"
#include "support/x_server.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

using desktop::DesktopWallpaper;
using desktop::MonitorPicture;
using desktop::WallpaperStatus;
using desktop::WallpaperStyle;

namespace {

// The log's messages without their time stamps.
QStringList LogMessages() {
    return testsupport::StampedLogMessages(GetLogFilePath());
}

// Returns its own path so that a picture can be written right where a path is needed, as in the
// monitor table further down.
QString WritePicture(const QString& path, QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // QImage::save does not create folders, so the picture's folder has to exist before it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The suffix of the path picks the format. BMP and PNG both keep the colours exact, which the
    // tests that read pixels back rely on.
    image.save(path);
    return path;
}

// A desktop that records the calls it gets and fails the steps it is told to.
struct Recorder {
    // One entry per call, the desktop's name and the step: "Fake Desktop SetWallpaper". A failing
    // step is entered too.
    QStringList calls;
    // The path last applied with success. It outlives the desktop object, so a second
    // ApplyWallpaper finds what the first left showing, as with a real desktop.
    QString shownPath;
};

// Holds its Recorder by reference, because ApplyWallpaper gets the desktop as a unique_ptr from a
// factory and the test must still read the calls afterwards. The recorder therefore has to outlive
// the desktop.
class FakeDesktop : public DesktopWallpaper {
public:
    FakeDesktop(QString name, Recorder& recorder, QStringList failing = {})
        : m_name(std::move(name)), m_recorder(recorder), m_failing(std::move(failing)) {}
    QString Name() const override { return m_name; }
    WallpaperStatus SetWallpaperOptions(WallpaperStyle) override {
        return Step(QStringLiteral("SetWallpaperOptions"));
    }
    // The path is kept even when the step is told to fail, but it counts as shown only after
    // ApplyChanges.
    WallpaperStatus SetWallpaper(const QString& path) override {
        m_path = path;
        return Step(QStringLiteral("SetWallpaper"));
    }
    // A failure leaves shownPath as it was, which is how the fake stands for a desktop that
    // refuses the new picture and goes on showing the older one.
    WallpaperStatus ApplyChanges() override {
        const WallpaperStatus status = Step(QStringLiteral("ApplyChanges"));
        if (status.Ok())
            m_recorder.shownPath = m_path;
        return status;
    }
    // Const, yet it records the call: constness does not reach through the reference member.
    // Before anything was shown the line reads "Wallpaper: ." with an empty path, and the expected
    // logs below contain exactly that.
    QStringList DumpState() const override {
        m_recorder.calls << m_name + QStringLiteral(" dump");
        return {QStringLiteral("Wallpaper: %1.").arg(m_recorder.shownPath)};
    }

private:
    // Records first and fails afterwards, so the tests can count a refused step among the calls.
    // The -5 and the reason come back in the log, as in "Fake Desktop->SetWallpaperOptions Failed:
    // -5." followed by "SetWallpaperOptions went wrong".
    WallpaperStatus Step(const QString& step) {
        m_recorder.calls << m_name + u' ' + step;
        if (m_failing.contains(step))
            return WallpaperStatus::Failure(-5, step + QStringLiteral(" went wrong"));
        // A default status counts as success, so ApplyChanges above goes on to move shownPath.
        return {};
    }
    QString m_name, m_path;
    Recorder& m_recorder;
    // Bare step names without the desktop's name, compared as whole strings: "ApplyChanges", not
    // "Fake Desktop ApplyChanges".
    QStringList m_failing;
};

// GoogleTest builds a new fixture for every test, so both recorders start empty. Within one test
// they add up over several ApplyWallpaper calls, which the counts in the tests have to allow for.
class ApplyWallpaperSteps : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests compare log lines, and with logging off nothing is written, as the last
        // test of this fixture checks.
        settings.SetEnableLog(1);
        picture = WritePicture(QDir::homePath() + QStringLiteral("/data/Current Image.bmp"), {8, 8},
                               qRgb(1, 2, 3));
    }
    // Builds the factories ApplyWallpaper calls to get its desktops. The lists of failing steps
    // are captured by value because the factories run after this function has returned; the
    // recorders are reached through the fixture, which is still alive then.
    desktop::WallpaperBackends Backends(QStringList desktopFails, QStringList rootFails,
                                        bool withDesktop = true) {
        desktop::WallpaperBackends backends;
        // Without a desktop, `preferred` stays an empty std::function, which is how the step is
        // told that no desktop is known.
        if (withDesktop)
            backends.preferred = [this, desktopFails] {
                return std::make_unique<FakeDesktop>(QStringLiteral("Fake Desktop"), desktop,
                                                     desktopFails);
            };
        backends.fallback = [this, rootFails] {
            return std::make_unique<FakeDesktop>(QStringLiteral("Fake Root"), root, rootFails);
        };
        return backends;
    }
    // Looks the folder up afresh at each call, so the answer is what is published at that moment
    // and not what an earlier ApplyWallpaper left.
    QStringList Published() const {
        return desktop::WallpaperFiles(desktop::WallpaperFilesFolder()).Published();
    }

    CVOSettings settings;
    QString picture;
    // One recorder for each role, so calls to the desktop and to the root window cannot be mixed
    // up.
    Recorder desktop, root;
};

// A desktop that takes monitor pictures or not, spans or not, and records what it was given:
// the style and the colour of each picture.
class ShapedDesktop : public DesktopWallpaper {
public:
    // The three flags decide what the step may hand over; `given` belongs to the test and must
    // outlive the desktop.
    ShapedDesktop(bool takesMonitors, bool spans, bool oneWindow, QStringList& given)
        : m_takesMonitors(takesMonitors), m_spans(spans), m_oneWindow(oneWindow), m_given(given) {}
    QString Name() const override { return QStringLiteral("Shaped Desktop"); }
    bool TakesMonitorPictures() const override { return m_takesMonitors; }
    bool SpansPictures() const override { return m_spans; }
    bool OneWindowOverAllMonitors() const override { return m_oneWindow; }
    // Every style other than Span is noted as "stretch", so the expected lists know just these two
    // words.
    WallpaperStatus SetWallpaperOptions(WallpaperStyle style) override {
        m_given << (style == WallpaperStyle::Span ? QStringLiteral("span")
                                                  : QStringLiteral("stretch"));
        return {};
    }
    // Notes the colour rather than the path, since the step hands over a file with a new name that
    // the test cannot know beforehand. The colour still tells which source picture it was copied
    // from.
    WallpaperStatus SetWallpaper(const QString& path) override {
        m_given << Colour(path);
        return {};
    }
    WallpaperStatus
    SetMonitorWallpapers(const std::vector<desktop::MonitorPicture>& pictures) override {
        for (const desktop::MonitorPicture& picture : pictures)
            m_given << picture.monitor + u'=' + Colour(picture.path);
        return {};
    }
    // Success without any work, so the result is Shown and these backends need no fallback.
    WallpaperStatus ApplyChanges() override { return {}; }
    QStringList DumpState() const override { return {}; }

private:
    // Gives the first pixel as "#rrggbb". A file that cannot be read would come out as "#000000",
    // a colour none of the cases expects.
    static QString Colour(const QString& path) { return QImage(path).pixelColor(0, 0).name(); }
    bool m_takesMonitors, m_spans, m_oneWindow;
    QStringList& m_given;
};

// Three plain colours tell the pictures apart: green for the primary monitor, blue for the second,
// red for the whole desktop. Each case lists the style and colours that must arrive for one mix of
// desktop abilities and monitor layout.
TEST_F(ApplyWallpaperSteps, EachDesktopGetsThePicturesItCanShow) {
    const QString folder = QDir::homePath() + QStringLiteral("/data/");
    // Used twice: as the one picture for the whole call and as the picture of DP-1, so "#00ff00"
    // stands for both.
    const QString primary =
        WritePicture(folder + QStringLiteral("dp1.bmp"), {8, 4}, qRgb(0, 255, 0));
    // As large as both monitors together: 8 + 4 = 12 pixels wide and 4 high.
    const QString whole =
        WritePicture(folder + QStringLiteral("whole.bmp"), {12, 4}, qRgb(255, 0, 0));
    const std::vector<MonitorPicture> monitors = {
        {QStringLiteral("DP-1"), QRect(0, 0, 8, 4), primary},
        {QStringLiteral("DP-2"), QRect(8, 0, 4, 4),
         WritePicture(folder + QStringLiteral("dp2.bmp"), {4, 4}, qRgb(0, 0, 255))}};
    struct Case {
        // `perMonitor` decides whether the monitor list is handed over at all, and `alike` is
        // passed on as the statement that the monitors share one picture. Both describe the
        // pictures; `takesMonitors`, `spans` and `oneWindow` describe the desktop.
        const char* name;
        bool takesMonitors, spans, perMonitor, alike;
        QStringList given;
        bool wholeMade;         // the whole desktop's picture was asked for
        // Has a default, so the cases that leave it out mean a desktop without such a window.
        bool oneWindow = false; // one desktop window over all monitors
    } const cases[] = {
        {"each monitor its own",
         true,
         true,
         true,
         false,
         {"stretch", "DP-1=#00ff00", "DP-2=#0000ff"},
         false},
        {"the whole desktop's, spanned", false, true, true, false, {"span", "#ff0000"}, true},
        {"no span: the primary's, stretched",
         false,
         false,
         true,
         false,
         {"stretch", "#00ff00"},
         false},
        {"alike monitors: the shared one, stretched",
         false,
         true,
         true,
         true,
         {"stretch", "#00ff00"},
         false},
        {"one monitor: the one picture", true, false, false, true, {"stretch", "#00ff00"}, false},
        {"one window over alike monitors: the whole desktop's",
         false,
         false,
         true,
         true,
         {"span", "#ff0000"},
         true,
         true},
        {"one window, one monitor: the one picture",
         false,
         false,
         false,
         true,
         {"stretch", "#00ff00"},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that every case starts with an empty list, and before the
        // factory that hands out a reference to it.
        QStringList given;
        desktop::WallpaperBackends backends;
        backends.preferred = [&] {
            return std::make_unique<ShapedDesktop>(c.takesMonitors, c.spans, c.oneWindow, given);
        };
        bool wholeMade = false;
        // The whole desktop's picture is passed as a function instead of a path. It runs on
        // demand, and the flag it sets shows whether the step asked for it; making that picture
        // for a desktop that cannot use it would be wasted work.
        desktop::WallpaperPictures handed{
            primary, c.perMonitor ? monitors : std::vector<MonitorPicture>{}, c.alike, [&] {
                wholeMade = true;
                return whole;
            }};
        const desktop::WallpaperResult result = desktop::ApplyWallpaper(handed, settings, backends);
        EXPECT_EQ(result.shown, desktop::WallpaperShown::Shown);
        EXPECT_EQ(given, c.given);
        EXPECT_EQ(wholeMade, c.wholeMade);
        // What the line that says how it was set is made of.
        EXPECT_EQ(result.means, QStringLiteral("Shaped Desktop"));
        // The result names both monitors whenever they were handed over, even where the desktop
        // was given a single stretched picture, as in the case without span.
        const QStringList named{QStringLiteral("DP-1"), QStringLiteral("DP-2")};
        EXPECT_EQ(result.monitors, c.perMonitor ? named : QStringList());
        EXPECT_TRUE(
            result.shows.contains(QStringLiteral("/Wallpapers/Vantrel Orbilune Wallpaper ")))
            << result.shows.toStdString();
    }
}

// Pins the whole course of a successful run: both desktops are dumped, the three steps run on the
// preferred one, and both are dumped again. The log shows the first dump with no path and the
// second with the new one.
TEST_F(ApplyWallpaperSteps, DesktopGetsDumpStepsDumpInOrderAndAFreshFile) {
    desktop::ApplyWallpaper(picture, settings, Backends({}, {}));
    EXPECT_EQ(desktop.calls, (QStringList{"Fake Desktop dump", "Fake Desktop SetWallpaperOptions",
                                          "Fake Desktop SetWallpaper", "Fake Desktop ApplyChanges",
                                          "Fake Desktop dump"}));
    EXPECT_EQ(root.calls, (QStringList{"Fake Root dump", "Fake Root dump"})); // only dumped
    // Exactly one file is published and it is the one on show; the next two checks make it a byte
    // for byte copy under another name.
    ASSERT_EQ(Published(), QStringList{desktop.shownPath});
    EXPECT_NE(desktop.shownPath, picture);
    EXPECT_EQ(testsupport::ReadFile(desktop.shownPath), testsupport::ReadFile(picture));
    const QString dumpAfter = QStringLiteral("Wallpaper: %1.").arg(desktop.shownPath);
    // The Ref Count line belongs after the second pair of dumps, so the exact list also fixes
    // where it stands.
    EXPECT_EQ(LogMessages(),
              (QStringList{"Begin Fake Desktop Dump", "Wallpaper: .", "End Fake Desktop Dump",
                           "Begin Fake Root Dump", "Wallpaper: .", "End Fake Root Dump",
                           "Begin Fake Desktop Dump", dumpAfter, "End Fake Desktop Dump",
                           "Begin Fake Root Dump", "Wallpaper: .", "End Fake Root Dump",
                           "Fake Desktop Ref Count: 0."}));
}

TEST_F(ApplyWallpaperSteps, EveryRenderHandsANewNameAndThePreviousGoesOnceShown) {
    desktop::ApplyWallpaper(picture, settings, Backends({}, {}));
    // A copy, because the next run overwrites shownPath in the recorder.
    const QString first = desktop.shownPath;
    desktop::ApplyWallpaper(picture, settings, Backends({}, {}));
    const QString second = desktop.shownPath;
    EXPECT_NE(first, second);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(Published(), QStringList{second});
    // The render's own picture is the source of the copies and must survive the tidying up of
    // older ones.
    EXPECT_TRUE(QFileInfo::exists(picture));
}

TEST_F(ApplyWallpaperSteps, FailingStepsAreLoggedAndTheLaterOnesStillRun) {
    desktop::ApplyWallpaper(picture, settings, Backends({"SetWallpaperOptions"}, {}));
    // Two dumps and three steps: a refused style stops neither SetWallpaper nor ApplyChanges.
    EXPECT_EQ(desktop.calls.size(), 5);
    EXPECT_TRUE(LogMessages().contains("Fake Desktop->SetWallpaperOptions Failed: -5."));
    EXPECT_TRUE(LogMessages().contains("SetWallpaperOptions went wrong"));
    EXPECT_TRUE(root.calls.filter("ApplyChanges").isEmpty()); // the picture was shown: no fallback
}

TEST_F(ApplyWallpaperSteps, RefusedDesktopFallsBackToTheRootWindowAndKeepsItsOldFile) {
    // The first run succeeds on purpose, so that there is an older file on show that the refused
    // second run could wrongly remove.
    desktop::ApplyWallpaper(picture, settings, Backends({}, {}));
    const QString shownByDesktop = desktop.shownPath;
    // Clears the first run's lines, so the positions looked up below belong to the second run.
    QFile::remove(GetLogFilePath());
    desktop::ApplyWallpaper(picture, settings, Backends({"ApplyChanges"}, {}));
    const QStringList log = LogMessages();
    const qsizetype failed = log.indexOf("Fake Desktop->ApplyChanges Failed: -5.");
    // indexOf gives -1 when the line is missing, so 0 or more means the failure was logged.
    ASSERT_GE(failed, 0);
    EXPECT_EQ(log.indexOf("Fake Desktop Ref Count: 0."), log.size() - 1); // after the second dump
    // The recorder covers both runs. The first merely dumped the root window, so the single
    // ApplyChanges comes from the second.
    EXPECT_EQ(root.calls.filter("ApplyChanges").size(), 1);
    // The desktop still shows its older file; the new one was only for the root window.
    EXPECT_EQ(Published(), QStringList{shownByDesktop});
    EXPECT_EQ(desktop.shownPath, shownByDesktop);
}

// With no desktop to fall back from, the root window is the target itself: three steps, no dumps,
// and no log line on success although logging is on.
TEST_F(ApplyWallpaperSteps, NoKnownDesktopMeansOneRootWindowCallAndNoDump) {
    desktop::ApplyWallpaper(picture, settings, Backends({}, {}, false));
    EXPECT_EQ(root.calls, (QStringList{"Fake Root SetWallpaperOptions", "Fake Root SetWallpaper",
                                       "Fake Root ApplyChanges"}));
    EXPECT_TRUE(LogMessages().isEmpty());

    desktop::ApplyWallpaper(picture, settings, Backends({}, {"ApplyChanges"}, false));
    // The same failure reads differently here: the fake's -5 is logged as 5 and without the step's
    // name, whereas a failing known desktop gets "->ApplyChanges Failed: -5.".
    EXPECT_EQ(LogMessages(), (QStringList{"Fake Root Failed: 5.", "ApplyChanges went wrong"}));
}

// A source that does not exist cannot be copied, so nothing is published and the desktop is given
// the original path.
TEST_F(ApplyWallpaperSteps, MissingPictureIsStillHandedOnAsItsPath) {
    const QString missing = QDir::homePath() + QStringLiteral("/data/never written.bmp");
    desktop::ApplyWallpaper(missing, settings, Backends({}, {}));
    EXPECT_EQ(desktop.shownPath, missing);
    EXPECT_TRUE(Published().isEmpty());
}

TEST_F(ApplyWallpaperSteps, DumpWritesLongValuesWholeAndNothingWhenLoggingIsOff) {
    Recorder recorder;
    // 200 characters in all, the slash and 199 letters, to show that a long value is not cut short
    // in the log.
    const QString longPath = QStringLiteral("/") + QString(199, u'w');
    recorder.shownPath = longPath;
    FakeDesktop fake(QStringLiteral("Fake Desktop"), recorder);
    // The null pointer stands for no second desktop, so a single Begin and End block is expected.
    DumpDesktopState(fake, nullptr, settings);
    EXPECT_EQ(LogMessages(), (QStringList{"Begin Fake Desktop Dump", "Wallpaper: " + longPath + ".",
                                          "End Fake Desktop Dump"}));

    // The file has to be gone first; otherwise the lines of the dump above would hide whether the
    // next call wrote anything.
    QFile::remove(GetLogFilePath());
    settings.SetEnableLog(0);
    recorder.calls.clear();
    DumpDesktopState(fake, settings);
    EXPECT_FALSE(QFileInfo::exists(GetLogFilePath()));
    EXPECT_TRUE(recorder.calls.isEmpty()); // the desktop is not even asked
}

// ---- A real X server -----------------------------------------------------------------------

bool PixmapExists(const QString& display, uint32_t pixmap) {
    // A connection of its own, so the answer is what the server holds and does not depend on the
    // one that made the pixmap.
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_generic_error_t* error = nullptr;
    // Just the error matters, so the reply is freed at once; free accepts the null reply that
    // comes with an error. For a pixmap that has been freed, the server answers the geometry
    // request with an error.
    free(xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap), &error));
    const bool exists = error == nullptr;
    free(error);
    xcb_disconnect(c);
    return exists;
}

// A picture whose every 160×128 block has a colour of its own.
QImage BlockPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Scales the position to block numbers 0 to 7 whatever the size. At width 1280, x =
            // 160 gives 1 and x = 1279 gives 7; at width 320 a block is 40 pixels wide, so both
            // sizes have the same blocks.
            const int bx = x * 8 / width, by = y * 8 / height;
            // Red alone tells the column and green the row, so no two blocks share a colour. The
            // largest values are 7 * 32 + 7 = 231, 227 and 14 * 15 = 210, which all fit in a byte.
            image.setPixel(x, y, qRgb(bx * 32 + 7, by * 32 + 3, (bx + by) * 15));
        }
    return image;
}

// Gives each test an X server and points DISPLAY at it for as long as the test runs. Root window
// code and the helpers that read the root back then talk to the same server.
class RootWindow : public testsupport::OnXServer {
protected:
    void SetUp() override {
        // When no server came up, DISPLAY is left alone and m_display stays null.
        if (!StartXvfb())
            return;
        m_display = std::make_unique<testsupport::ScopedEnv>("DISPLAY", display().toLatin1());
    }
    void TearDown() override {
        // Lets go of DISPLAY before the base class takes the server down. Resetting a null pointer
        // does nothing, so this also holds when SetUp returned early.
        m_display.reset();
        OnXServer::TearDown();
    }

    std::unique_ptr<testsupport::ScopedEnv> m_display;
};

TEST_F(RootWindow, ShowsThePictureStretchedAndPublishesItsPixmap) {
    // A picture of the root's size comes back pixel for pixel.
    const QImage exact = BlockPicture(1280, 1024);
    // A space and letters outside ASCII in the path, to check that the file is still found. PNG is
    // lossless, so the pixels can be compared exactly.
    const QString exactPath = QDir::homePath() + QStringLiteral("/a b/Ærø exact.png");
    QDir().mkpath(QFileInfo(exactPath).absolutePath());
    ASSERT_TRUE(exact.save(exactPath));
    // The same object sets both pictures below, so the second round also shows that it replaces
    // what it published before.
    desktop::RootWindowWallpaper root;
    ASSERT_TRUE(root.SetWallpaper(exactPath).Ok());
    const WallpaperStatus status = root.ApplyChanges();
    ASSERT_TRUE(status.Ok()) << status.reason.toStdString();
    const testsupport::RootReadBack first = testsupport::ReadRoot(display());
    ASSERT_NE(first.rootPmap, 0u);
    // Two root properties announce the pixmap, and both have to name the same one.
    EXPECT_EQ(first.rootPmap, first.esetroot);
    EXPECT_EQ(first.pixmap, exact);
    // The pixmap is what other programs can pick up and the window is what is on the screen; they
    // are read back separately because one could be right without the other.
    EXPECT_EQ(first.window, exact);

    // A smaller picture is stretched: each block's middle has the block's colour.
    const QImage small = BlockPicture(320, 256);
    const QString smallPath = QDir::homePath() + QStringLiteral("/small.bmp");
    ASSERT_TRUE(small.save(smallPath));
    ASSERT_TRUE(root.SetWallpaper(smallPath).Ok());
    ASSERT_TRUE(root.ApplyChanges().Ok());
    const testsupport::RootReadBack second = testsupport::ReadRoot(display());
    EXPECT_NE(second.rootPmap, first.rootPmap);
    EXPECT_FALSE(PixmapExists(display(), first.rootPmap)) << "the earlier picture's pixmap leaked";
    EXPECT_TRUE(PixmapExists(display(), second.rootPmap));
    for (int by = 0; by < 8; ++by)
        for (int bx = 0; bx < 8; ++bx) {
            // The middle is compared because stretching may blend colours where blocks meet. For
            // bx = 1 and by = 2, the root's pixel (240, 320) must match the small picture's (60,
            // 80).
            const QPoint middle(bx * 160 + 80, by * 128 + 64);
            EXPECT_EQ(second.window.pixel(middle), small.pixel(bx * 40 + 20, by * 32 + 16))
                << bx << "," << by;
        }
    EXPECT_EQ(second.pixmap, second.window);

    // The dump names the published pixmap.
    EXPECT_EQ(root.DumpState(),
              (QStringList{QStringLiteral("_XROOTPMAP_ID: 0x%1.").arg(second.rootPmap, 0, 16),
                           QStringLiteral("ESETROOT_PMAP_ID: 0x%1.").arg(second.rootPmap, 0, 16),
                           QStringLiteral("Root Window: 1280x1024, depth 24.")}));
}

// Monitors that leave part of the root uncovered: each shows its own picture pixel for pixel
// at its place, black around them, nothing stretched over the whole root.
TEST_F(RootWindow, EachMonitorShowsItsPictureAtItsPlace) {
    // Together they reach from (0, 0) to (1100, 600) on a root of 1280 x 1024, which leaves a gap
    // between them and free space to the right and below.
    const QRect places[] = {QRect(0, 0, 600, 500), QRect(700, 300, 400, 300)};
    desktop::WallpaperPictures pictures;
    std::vector<QImage> images;
    for (const QRect& place : places) {
        // The count is read before the picture is added: 0 leaves the first as it is and 1 flips
        // the second left to right. Pictures that had changed places would therefore not match.
        images.push_back(BlockPicture(place.width(), place.height()).mirrored(images.size(), 0));
        const QString path =
            QDir::homePath() + QStringLiteral("/monitor %1.bmp").arg(pictures.monitors.size());
        ASSERT_TRUE(images.back().save(path));
        // The picture was already added, so the names begin at M1, while the file names above
        // begin at 0.
        pictures.monitors.push_back({QStringLiteral("M%1").arg(images.size()), place, path});
    }
    // The whole desktop's picture, of the monitors' bounds: the root window does not take it.
    pictures.whole = QDir::homePath() + QStringLiteral("/whole.bmp");
    ASSERT_TRUE(BlockPicture(1100, 600).save(pictures.whole));
    CVOSettings settings;
    // Neither a name nor a preferred desktop, so the root window is used directly.
    const desktop::WallpaperBackends backends{
        {}, {}, [] { return std::make_unique<desktop::RootWindowWallpaper>(); }};
    const desktop::WallpaperResult result = desktop::ApplyWallpaper(pictures, settings, backends);
    ASSERT_EQ(result.shown, desktop::WallpaperShown::Shown) << result.reason.toStdString();
    const QImage root = testsupport::ReadRoot(display()).window;
    ASSERT_EQ(root.size(), QSize(1280, 1024));
    for (size_t i = 0; i < images.size(); ++i)
        EXPECT_EQ(root.copy(places[i]), images[i]) << i;
    // One point in the gap between the monitors, one beyond both and one below the first. The gap
    // at (650, 100) lies inside the monitors' bounds, so a whole picture painted there would show
    // up as a colour.
    for (const QPoint uncovered : {QPoint(650, 100), QPoint(1200, 1000), QPoint(100, 700)})
        EXPECT_EQ(root.pixel(uncovered), qRgb(0, 0, 0)) << uncovered.x() << "," << uncovered.y();
}

TEST_F(RootWindow, ApplyWallpaperWithoutAKnownDesktopSetsTheRootWindow) {
    // Emptied so that the session the tests are started from cannot supply a desktop; the call
    // below gets no backends and has to choose by itself.
    qputenv("XDG_CURRENT_DESKTOP", "");
    qputenv("DESKTOP_SESSION", "");
    qputenv("SWAYSOCK", "");
    CVOSettings settings;
    settings.SetEnableLog(1);
    // Turned upside down, because mirrored() without arguments flips vertically.
    const QImage picture = BlockPicture(1280, 1024).mirrored();
    const QString path = QDir::homePath() + QStringLiteral("/Vantrel Orbilune Current Image.bmp");
    ASSERT_TRUE(picture.save(path, "BMP"));
    ApplyWallpaper(desktop::WallpaperPictures{path, {}}, settings);
    EXPECT_EQ(testsupport::ReadRoot(display()).window, picture);
    EXPECT_TRUE(LogMessages().isEmpty()) << LogMessages().join(u'\n').toStdString();
}

TEST_F(RootWindow, NoDisplayIsOneFailureLine) {
    // Not a display that can be opened, so connecting fails although the fixture's server is
    // running.
    qputenv("DISPLAY", ":none");
    CVOSettings settings;
    settings.SetEnableLog(1);
    const QString path =
        WritePicture(QDir::homePath() + QStringLiteral("/p.bmp"), {4, 4}, qRgb(9, 9, 9));
    desktop::WallpaperBackends backends{
        {}, {}, [] { return desktop::CreateRootWindowWallpaper(desktop::DesktopSession{}); }};
    EXPECT_EQ(desktop::ApplyWallpaper(path, settings, backends).shown,
              desktop::WallpaperShown::Failed);
    const QStringList log = LogMessages();
    // The failure line and its reason, each an entry of its own.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("X11 root window Failed: ")));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("No X display")));
}

// A desktop service on the bus that refuses: the step logs why, the root window shows the
// picture, and the desktop keeps naming a file that exists.
constexpr int kTimeOutMs = 1000; // for a desktop service that never answers

TEST_F(RootWindow, DesktopServiceThatRefusesOnTheBusFallsBackToTheRootWindow) {
    // The %1 is the monitor's number. The case below sets up monitors 1 and 2 and locks the
    // second, so one backdrop could be written and the other not.
    const QString backdrop =
        QStringLiteral("/backdrop/screen0/monitorVirtual%1/workspace0/last-image");
    struct Case {
        const char* name;
        QStringList services;
        // A factory and not an object, since it is used twice: the step makes its own desktop from
        // it, and the check further down makes another just to read the name.
        std::function<std::unique_ptr<DesktopWallpaper>()> desktop;
        QString failure;
    } const cases[] = {
        {"xfconf with one backdrop locked",
         {"--xfconf", "answer", "--property",
          backdrop.arg(1) + "=s:" + QDir::homePath() + "/old.png", "--property",
          backdrop.arg(2) + "=s:" + QDir::homePath() + "/old.png", "--locked", backdrop.arg(2)},
         [] { return std::make_unique<desktop::XfceWallpaper>(kTimeOutMs); },
         backdrop.arg(2) + " org.xfce.Xfconf.Error.PermissionDenied: "},
    };
    CVOSettings settings;
    settings.SetEnableLog(1);
    const QString path = QDir::homePath() + QStringLiteral("/Current Image.bmp");
    // Flipped for every case, so neighbouring cases have different pictures and a root window left
    // over from the previous case would be noticed.
    bool mirrored = false;
    // Both backdrops name this file from the start, and the last check demands that whatever they
    // name exists.
    WritePicture(QDir::homePath() + QStringLiteral("/old.png"), {4, 4}, qRgb(0, 0, 0));
    for (const Case& c : cases) {
        // The bus has to be there before the services that join it, and it goes after them, since
        // locals are destroyed in reverse order.
        testsupport::SessionBus bus;
        testsupport::FakeDesktopServices services(c.services);
        ASSERT_TRUE(services.isReady()) << c.name;
        QFile::remove(GetLogFilePath());
        // Each case its own picture, so that the root window shows which one it got.
        const QImage picture = BlockPicture(1280, 1024).mirrored(false, mirrored = !mirrored);
        ASSERT_TRUE(picture.save(path, "BMP"));
        const desktop::WallpaperResult result = desktop::ApplyWallpaper(
            path, settings,
            {QStringLiteral("XFCE"), c.desktop,
             [] { return desktop::CreateRootWindowWallpaper(desktop::DesktopSession{}); }});
        // Shown, although the desktop refused: the picture on the root window counts.
        EXPECT_EQ(result.shown, desktop::WallpaperShown::Shown) << c.name;
        const QStringList log = LogMessages();
        // The service answered its refusal: no time-out was waited for.
        EXPECT_TRUE(log.filter(QStringLiteral("did not answer")).isEmpty())
            << c.name << "\n"
            << log.join(u'\n').toStdString();
        const QString name = c.desktop()->Name();
        EXPECT_TRUE(log.contains(name + QStringLiteral("->ApplyChanges Failed: -5."))) << c.name;
        EXPECT_FALSE(log.filter(c.failure).isEmpty()) << c.name << "\n"
                                                      << log.join(u'\n').toStdString();
        // One failure for the desktop and none for the root window that took over.
        EXPECT_EQ(log.filter(QStringLiteral("Failed")).size(), 1) << c.name << "\n"
                                                                  << log.join(u'\n').toStdString();
        EXPECT_EQ(testsupport::ReadRoot(display()).window, picture) << c.name;
        // Every backdrop still names a picture that is there.
        for (const QString& line : desktop::XfceWallpaper().DumpState()) {
            // A line looks like "…/last-image: /path/old.png." with a full stop at the end.
            // section from field 1 keeps everything after the first ": ", even if the path
            // contains another, and chopped(1) drops the full stop.
            if (line.contains(QStringLiteral("/last-image: "))) {
                EXPECT_TRUE(QFileInfo::exists(line.section(QStringLiteral(": "), 1).chopped(1)))
                    << line.toStdString();
            }
        }
    }
}

// A desktop that does not answer in time may still take the picture later (plasmashell runs a
// queued script once it wakes): the step says it cannot tell, does not paint the root window
// under it, and keeps the picture it handed over until a later one shows.
TEST_F(RootWindow, DesktopThatDoesNotAnswerKeepsItsPictureUntilALaterOneShows) {
    CVOSettings settings;
    settings.SetEnableLog(1);
    const QString path = QDir::homePath() + QStringLiteral("/Current Image.bmp");
    ASSERT_TRUE(BlockPicture(64, 32).save(path, "BMP"));
    const desktop::WallpaperFiles files(desktop::WallpaperFilesFolder());
    const auto root = [] { return desktop::CreateRootWindowWallpaper(desktop::DesktopSession{}); };
    // The reference for the check that a late desktop does not make the step paint the root
    // window.
    const QImage rootBefore = testsupport::ReadRoot(display()).window;

    testsupport::SessionBus bus;
    // Held by pointer so that it can be stopped halfway through the test, before the answering
    // service starts on the same bus.
    auto silent =
        std::make_unique<testsupport::FakeDesktopServices>(QStringList{"--plasma", "silent"});
    ASSERT_TRUE(silent->isReady());
    const desktop::WallpaperResult late = desktop::ApplyWallpaper(
        path, settings,
        {QStringLiteral("KDE"), [] { return std::make_unique<desktop::KdeWallpaper>(kTimeOutMs); },
         root});
    silent.reset();
    // Neither Shown nor Failed: after the time-out the script may still run.
    EXPECT_EQ(late.shown, desktop::WallpaperShown::CannotTell);
    EXPECT_EQ(late.desktop, QStringLiteral("KDE"));
    EXPECT_TRUE(late.reason.contains(QStringLiteral("did not answer evaluateScript")))
        << late.reason.toStdString();
    // The time-out is logged as the negated errno value.
    EXPECT_TRUE(LogMessages().contains(
        QStringLiteral("org.kde.PlasmaShell->ApplyChanges Failed: -%1.").arg(ETIMEDOUT)));
    EXPECT_EQ(testsupport::ReadRoot(display()).window, rootBefore);
    const QStringList handedOver = files.Published();
    // The file must stay, because a desktop that wakes up later would load it by this name.
    ASSERT_EQ(handedOver.size(), 1);

    // The next picture gets a name of its own, and once it shows the late one goes.
    testsupport::FakeDesktopServices answering({"--plasma", "answer"});
    ASSERT_TRUE(answering.isReady());
    const desktop::WallpaperResult shown = desktop::ApplyWallpaper(
        path, settings,
        {QStringLiteral("KDE"), [] { return std::make_unique<desktop::KdeWallpaper>(kTimeOutMs); },
         root});
    EXPECT_EQ(shown.shown, desktop::WallpaperShown::Shown) << shown.reason.toStdString();
    const QStringList now = files.Published();
    // One file again, and by the next check not the late one: the success removed the picture that
    // was still being kept.
    ASSERT_EQ(now.size(), 1);
    EXPECT_NE(now.first(), handedOver.first());
}

// ---- GNOME family against real GSettings -----------------------------------------------------

constexpr int kToolMs = 60000; // an upper bound for a helper process to end

// Runs the step in a child process with an environment built here, so that home, settings store,
// schemas and desktop can be chosen per test without touching the test process or the user's own
// settings.
class GnomeFamily : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
            GTEST_SKIP() << "gsettings is not installed";
        m_environment = QProcessEnvironment::systemEnvironment();
        // The keyfile backend stores settings in a plain file below XDG_CONFIG_HOME, which UseHome
        // moves into the test's home.
        m_environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        UseHome(QDir::homePath() + QStringLiteral("/Ærø home"));
        // The root window cannot be reached from the tool, so every fallback ends in an "X11 root
        // window Failed" line that the tests can look for.
        m_environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":none"));
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                             QString::fromLatin1(testsupport::kNoSessionBus));
        m_environment.remove(QStringLiteral("SWAYSOCK"));
    }

    // The home of wallpaper_tool and of gsettings: its name makes every path need escaping.
    void UseHome(const QString& home) {
        m_home = home;
        // The tool's log is read from this folder, see ToolLog.
        QDir().mkpath(home + QStringLiteral("/Desktop"));
        m_environment.insert(QStringLiteral("HOME"), home);
        // Set along with HOME, because values inherited from the machine would take precedence
        // over the defaults derived from it.
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"),
                             home + QStringLiteral("/.local/share"));
    }

    // GSettings finds only the schemas compiled in `folder` (none when it holds none), never
    // those the machine has installed.
    void UseOnlySchemas(const QString& folder) {
        QDir().mkpath(folder);
        m_environment.insert(QStringLiteral("GSETTINGS_SCHEMA_DIR"), folder);
        const QString noData = QDir::homePath() + QStringLiteral("/no-system-data");
        QDir().mkpath(noData);
        // GLib also looks for schemas under XDG_DATA_DIRS; an empty folder there hides the
        // installed ones.
        m_environment.insert(QStringLiteral("XDG_DATA_DIRS"), noData);
    }

    // ApplyWallpaper in a process of its own as the given desktop.
    void Apply(const QString& desktop, const QString& picture) {
        // A copy, so the desktop chosen for one run does not stay in the environment that Get and
        // later runs use.
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(WALLPAPER_TOOL_PATH), {picture});
        ASSERT_TRUE(tool.waitForFinished(kToolMs)) << "wallpaper_tool did not end";
        // Checked before the exit code, which means nothing after a crash.
        ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    // `gsettings get` in the same settings store, in a UTF-8 locale of its own.
    QString Get(const QString& schema, const QString& key) {
        QProcess gsettings;
        // Without a UTF-8 locale, letters such as Æ in the path might not be printed as they are.
        gsettings.setProcessEnvironment(testsupport::WithUtf8Locale(m_environment));
        gsettings.start(QStringLiteral("gsettings"), {QStringLiteral("get"), schema, key});
        EXPECT_TRUE(gsettings.waitForFinished(kToolMs)) << "gsettings did not end";
        return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    }

    // A text as gsettings prints it: in single quotes, or double quotes when it holds one.
    static QString Quoted(const QString& text) {
        // A home called "it's Ærø" contains a single quote, so its paths are expected in double
        // quotes.
        const QChar quote = text.contains(u'\'') ? u'"' : u'\'';
        return quote + text + quote;
    }

    QString Published() const {
        const QStringList files =
            desktop::WallpaperFiles(
                m_home + QStringLiteral("/.local/share/Vantrel Software/Orbilune/Wallpapers"))
                .Published();
        // None and several both give an empty string, so a non-empty answer also says that there
        // is exactly one file.
        return files.size() == 1 ? files.first() : QString();
    }

    // The log wallpaper_tool wrote.
    QStringList ToolLog() const {
        QStringList messages;
        const QString log = m_home + QStringLiteral("/Desktop/Vantrel Orbilune Log File.log");
        for (const QString& line : QString::fromUtf8(testsupport::ReadFile(log)).split(u'\n')) {
            // The stamp ends with the colon at index 23 and the message starts at 25, after a
            // space. Lines that do not have this form, such as the empty one after the last line
            // break, are left out.
            if (line.size() > 25 && line[23] == u':')
                messages << line.mid(25).trimmed();
        }
        return messages;
    }

    QProcessEnvironment m_environment;
    QString m_home;
};

TEST_F(GnomeFamily, TheToolRefusesAMissingPictureAndAnotherSettingsStore) {
    const QString picture =
        WritePicture(QDir::homePath() + QStringLiteral("/p.bmp"), {4, 4}, qRgb(1, 1, 1));
    struct Case {
        const char* name;
        QString picture;
        QString backend;
    } const cases[] = {
        {"missing picture", QDir::homePath() + QStringLiteral("/none.bmp"), "keyfile"},
        {"the desktop's own settings store", picture, ""},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), c.backend);
        // A desktop the step does know, so the refusal comes from the picture or the store and not
        // from an unknown session.
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(WALLPAPER_TOOL_PATH), {c.picture});
        ASSERT_TRUE(tool.waitForFinished(kToolMs)) << c.name;
        EXPECT_EQ(tool.exitCode(), 2) << c.name;
    }
    // Exit code 2 has to come before any work: no settings file was written and no picture
    // published.
    EXPECT_FALSE(QFileInfo::exists(m_home + QStringLiteral("/.config/glib-2.0/settings/keyfile")));
    EXPECT_TRUE(Published().isEmpty());
}

TEST_F(GnomeFamily, GnomeGetsBothUrisStretchedAndThePreviousFileGoes) {
    const QString picture = WritePicture(
        QDir::homePath() + QStringLiteral("/Ærø data/Current Image.bmp"), {8, 8}, qRgb(10, 20, 30));
    // XDG_CURRENT_DESKTOP is a list separated by colons, and GNOME stands second in both.
    for (const char* desktop : {"ubuntu:GNOME", "Budgie:GNOME"}) {
        // Empty in the first round, as nothing is published yet; in the second it is the first
        // round's file, which must be gone by then.
        const QString previous = Published();
        Apply(QString::fromLatin1(desktop), picture);
        const QString shown = Published();
        ASSERT_FALSE(shown.isEmpty()) << desktop;
        EXPECT_NE(shown, previous);
        if (!previous.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(previous));
        }
        // The keys hold a URI, so the path is percent-encoded: the space becomes %20 and Æ its two
        // UTF-8 bytes, %C3%86. The next check makes sure that this path really needed both.
        const QString uri = QString::fromUtf8(QUrl::fromLocalFile(shown).toEncoded());
        EXPECT_TRUE(uri.contains(QStringLiteral("%20")) && uri.contains(QStringLiteral("%C3%86")));
        const QString schema = QStringLiteral("org.gnome.desktop.background");
        EXPECT_EQ(Get(schema, QStringLiteral("picture-uri")), Quoted(uri));
        EXPECT_EQ(Get(schema, QStringLiteral("picture-uri-dark")), Quoted(uri));
        EXPECT_EQ(Get(schema, QStringLiteral("picture-options")), QStringLiteral("'stretched'"));
    }
    const QStringList log = ToolLog();
    EXPECT_TRUE(log.contains(QStringLiteral("picture-options: stretched.")))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(
        log.contains(QStringLiteral("GSettings org.gnome.desktop.background Ref Count: 0.")));
    // The log covers both rounds, so neither may have logged a failure.
    EXPECT_TRUE(log.filter(QStringLiteral("Failed")).isEmpty()) << log.join(u'\n').toStdString();
}

// GLib ends the process when settings are opened for a schema that is not installed. Apply demands
// a normal exit with code 0, so the schema has to be looked up before it is used.
TEST_F(GnomeFamily, MissingMateSchemaFallsBackWithoutEndingTheProcess) {
    UseOnlySchemas(QDir::homePath() + QStringLiteral("/no-schemas"));
    const QString picture =
        WritePicture(QDir::homePath() + QStringLiteral("/p.bmp"), {4, 4}, qRgb(1, 1, 1));
    Apply(QStringLiteral("MATE"), picture);
    const QStringList log = ToolLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Schema: org.mate.background is not installed.")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("GSettings org.mate.background->ApplyChanges Failed: -2.")))
        << log.join(u'\n').toStdString();
    // The fallback was tried, and it fails because the tool has no display.
    EXPECT_FALSE(log.filter(QStringLiteral("X11 root window Failed: ")).isEmpty());
}

TEST_F(GnomeFamily, MateAndCinnamonWithTheirSchemasInstalled) {
    if (QStandardPaths::findExecutable(QStringLiteral("glib-compile-schemas")).isEmpty())
        GTEST_SKIP() << "glib-compile-schemas is not installed";
    // Minimal copies of the two desktops' background schemas.
    const QString schemas = QDir::homePath() + QStringLiteral("/schemas");
    // The two schemas differ in the key that matters: MATE's takes a plain file name, Cinnamon's a
    // URI. The default style is 'zoom', so reading back 'stretched' proves that the key was
    // written.
    testsupport::WriteFile(schemas + QStringLiteral("/test.gschema.xml"), R"(<schemalist>
  <enum id="test.Style"><value nick="none" value="0"/><value nick="zoom" value="1"/><value nick="stretched" value="2"/></enum>
  <schema id="org.mate.background" path="/org/mate/desktop/background/">
    <key name="picture-filename" type="s"><default>''</default></key>
    <key name="picture-options" enum="test.Style"><default>'zoom'</default></key>
  </schema>
  <schema id="org.cinnamon.desktop.background" path="/org/cinnamon/desktop/background/">
    <key name="picture-uri" type="s"><default>''</default></key>
    <key name="picture-options" enum="test.Style"><default>'zoom'</default></key>
  </schema>
</schemalist>)");
    // Writes the compiled schemas into the same folder, which is the form GSettings reads.
    ASSERT_EQ(QProcess::execute(QStringLiteral("glib-compile-schemas"), {schemas}), 0);
    UseOnlySchemas(schemas);
    // The apostrophe makes gsettings switch to double quotes, which Quoted has to follow.
    UseHome(QDir::homePath() + QStringLiteral("/it's Ærø"));
    const QString picture =
        WritePicture(QDir::homePath() + QStringLiteral("/p.bmp"), {4, 4}, qRgb(1, 1, 1));

    Apply(QStringLiteral("MATE"), picture);
    EXPECT_EQ(Get(QStringLiteral("org.mate.background"), QStringLiteral("picture-filename")),
              Quoted(Published()));
    EXPECT_EQ(Get(QStringLiteral("org.mate.background"), QStringLiteral("picture-options")),
              QStringLiteral("'stretched'"));

    // The second run publishes a new file, so Published() below names another one than in the MATE
    // checks.
    Apply(QStringLiteral("X-Cinnamon"), picture);
    EXPECT_EQ(Get(QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-uri")),
              Quoted(QString::fromUtf8(QUrl::fromLocalFile(Published()).toEncoded())));
    EXPECT_EQ(
        Get(QStringLiteral("org.cinnamon.desktop.background"), QStringLiteral("picture-options")),
        QStringLiteral("'stretched'"));
}

TEST_F(GnomeFamily, KeyLockedByTheAdministratorFallsBackAndWritesNothing) {
    if (QStandardPaths::findExecutable(QStringLiteral("dconf")).isEmpty())
        GTEST_SKIP() << "dconf is not installed";
    // A dconf database of the test's own that locks picture-uri at the administrator's value.
    const QString dconf = QDir::homePath() + QStringLiteral("/dconf");
    // A value in the administrator's database is by itself just a default; the file under locks,
    // written next, is what forbids changing it.
    testsupport::WriteFile(dconf + QStringLiteral("/db.d/00-admin"),
                           "[org/gnome/desktop/background]\npicture-uri='file:///admin.png'\n");
    testsupport::WriteFile(dconf + QStringLiteral("/db.d/locks/00-admin"),
                           "/org/gnome/desktop/background/picture-uri\n");
    ASSERT_EQ(QProcess::execute(QStringLiteral("dconf"),
                                {QStringLiteral("compile"), dconf + QStringLiteral("/locked"),
                                 dconf + QStringLiteral("/db.d")}),
              0);
    // The user's database comes first as the one that is written to, and the locked one lies below
    // it.
    testsupport::WriteFile(dconf + QStringLiteral("/profile"),
                           "user-db:user\nfile-db:" + dconf.toUtf8() + "/locked\n");
    // dconf watches for changes over the session bus: a private one, where no dconf service runs.
    testsupport::SessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    // Replaces the keyfile store of SetUp, since locks and profiles belong to dconf.
    m_environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("dconf"));
    m_environment.insert(QStringLiteral("DCONF_PROFILE"), dconf + QStringLiteral("/profile"));
    const QString picture =
        WritePicture(QDir::homePath() + QStringLiteral("/p.bmp"), {4, 4}, qRgb(1, 1, 1));
    const QString background = QStringLiteral("org.gnome.desktop.background");
    // Read before the run, because the defaults depend on the schemas installed on the machine.
    const QString darkBefore = Get(background, QStringLiteral("picture-uri-dark"));
    const QString optionsBefore = Get(background, QStringLiteral("picture-options"));

    Apply(QStringLiteral("GNOME"), picture);
    const QStringList log = ToolLog();
    const QString schema = QStringLiteral("GSettings org.gnome.desktop.background");
    EXPECT_TRUE(log.contains(schema + QStringLiteral("->ApplyChanges Failed: -13.")))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("GSettings refused picture-uri (locked down?).")));
    // The dump reports the value in force, which is still the administrator's.
    EXPECT_TRUE(log.contains(QStringLiteral("picture-uri: file:///admin.png.")));
    EXPECT_FALSE(log.filter(QStringLiteral("X11 root window Failed: ")).isEmpty());
    // No key changed, not even the unlocked ones, and the fresh file is gone again.
    EXPECT_EQ(Get(background, QStringLiteral("picture-uri-dark")), darkBefore);
    EXPECT_EQ(Get(background, QStringLiteral("picture-options")), optionsBefore);
    // dconf keeps the user's changes in this file, so its absence means that nothing was written
    // at all.
    EXPECT_FALSE(QFileInfo::exists(m_home + QStringLiteral("/.config/dconf/user")));
    EXPECT_TRUE(Published().isEmpty()) << Published().toStdString();
}

} // namespace
