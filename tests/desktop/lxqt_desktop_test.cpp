// LXQt's and LXDE's wallpaper against their real desktops on Xvfb: pcmanfm-qt --desktop and
// pcmanfm --desktop on a private session bus, read back from their settings files and from
// the screen; and what the ways say when the desktop is not there or does not answer.
#include "desktop/apply_wallpaper.h"
#include "desktop/desktop_session.h"
#include "desktop/pcmanfm_desktops.h"
#include "desktop/wallpaper_lxde.h"
#include "desktop/wallpaper_lxqt.h"
#include "desktop/wallpaper_x11.h"
#include "desktop/x11_desktop_programs.h"
#include "settings/vo_settings.h"
#include "support/on_x_server.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/session_bus.h"
#include "support/temp_home.h"
#include "support/wait_until.h"
#include "support/x_server.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace desktop;
using testsupport::DesktopProgram;
using testsupport::WaitUntil;

namespace {

constexpr int kStartSeconds = 60; // upper bounds, for a machine with both cores busy
constexpr int kShowSeconds = 60;
const QSize kPictureSize(640, 360); // not the screen's shape: stretched, not cropped

// One pcmanfm: how its desktop starts, our way to it, and where it keeps the picture.
struct Pcmanfm {
    const char* name;
    QString program;
    QStringList desktopArguments;
    std::function<std::unique_ptr<DesktopWallpaper>(const DesktopSession&, int timeoutMs)> way;
    // The picture and mode as its settings file holds them.
    std::function<std::pair<QString, QString>()> readBack;
};

std::vector<Pcmanfm> Pcmanfms() {
    return {
        {"pcmanfm-qt",
         QStringLiteral("pcmanfm-qt"),
         {QStringLiteral("--desktop"), QStringLiteral("--profile=lxqt")},
         [](const DesktopSession& s, int t) { return std::make_unique<LxqtWallpaper>(s, t); },
         [] {
             const QSettings settings(QDir::homePath() +
                                          QStringLiteral("/.config/pcmanfm-qt/lxqt/settings.conf"),
                                      QSettings::IniFormat);
             return std::make_pair(
                 settings.value(QStringLiteral("Desktop/Wallpaper")).toString(),
                 settings.value(QStringLiteral("Desktop/WallpaperMode")).toString());
         }},
        {"pcmanfm",
         QStringLiteral("pcmanfm"),
         {QStringLiteral("--desktop"), QStringLiteral("--profile"), QStringLiteral("LXDE")},
         [](const DesktopSession& s, int t) { return std::make_unique<LxdeWallpaper>(s, t); },
         [] {
             QString picture, mode;
             const QString text = QString::fromUtf8(testsupport::ReadFile(
                 QDir::homePath() + QStringLiteral("/.config/pcmanfm/LXDE/desktop-items-0.conf")));
             for (const QString& line : text.split(u'\n')) {
                 if (line.startsWith(QStringLiteral("wallpaper=")))
                     picture = line.section(u'=', 1);
                 if (line.startsWith(QStringLiteral("wallpaper_mode=")))
                     mode = line.section(u'=', 1);
             }
             return std::make_pair(picture, mode);
         }},
    };
}

DesktopSession X11Session(const QString& display) {
    DesktopSession session;
    session.xDisplay = display;
    return session;
}

class PcmanfmDesktops : public testsupport::OnXServer {
protected:
    void SetUp() override {
        for (const char* tool : {"pcmanfm-qt", "pcmanfm"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        }
        if (!StartX())
            return;
        m_display = std::make_unique<testsupport::ScopedEnv>("DISPLAY", display().toLatin1());
        m_bus = std::make_unique<testsupport::SessionBus>();
        ASSERT_FALSE(m_bus->address().isEmpty()) << "dbus-daemon did not start";
    }
    void TearDown() override {
        m_desktop.reset();
        m_bus.reset();
        m_display.reset();
        OnXServer::TearDown();
    }
    // The X server: Xvfb with its one monitor.
    virtual bool StartX() { return StartXvfb(); }

    void StartDesktop(const Pcmanfm& pcmanfm) {
        m_desktop =
            std::make_unique<DesktopProgram>(pcmanfm.program, pcmanfm.desktopArguments, display());
        ASSERT_TRUE(
            WaitUntil([&] { return testsupport::HasViewableWindowOf(display(), pcmanfm.program); },
                      kStartSeconds))
            << m_desktop->output().toStdString();
    }
    QString Picture(const QString& name, const QImage& image) {
        return testsupport::SavePicture(name, image);
    }
    ::testing::AssertionResult ScreenShows(const QImage& picture) {
        return testsupport::ScreenShowsStretched(display(), picture, kShowSeconds);
    }

    std::unique_ptr<testsupport::ScopedEnv> m_display;
    std::unique_ptr<testsupport::SessionBus> m_bus;
    std::unique_ptr<DesktopProgram> m_desktop;
};

TEST_F(PcmanfmDesktops, RunningDesktopShowsThePictureStretchedAndTheRootWindowCannotTell) {
    for (const Pcmanfm& pcmanfm : Pcmanfms()) {
        SCOPED_TRACE(pcmanfm.name);
        StartDesktop(pcmanfm);
        const QImage picture = testsupport::BlockPicture(kPictureSize);
        const QString path = Picture(QStringLiteral("%1 wallpaper.png").arg(pcmanfm.name), picture);
        const auto way = pcmanfm.way(X11Session(display()), 10000);
        ASSERT_TRUE(way->SetWallpaper(path).Ok());
        const WallpaperStatus status = way->ApplyChanges();
        ASSERT_TRUE(status.Ok()) << status.reason.toStdString();
        EXPECT_TRUE(ScreenShows(picture));
        // It keeps the picture, whole, for its next start, in a file it writes a moment after
        // it shows the picture. (pcmanfm-qt 1.2 shows the mode it is given but keeps the mode
        // its file had, "none" on a fresh account; the screen above is what tells the mode.)
        WaitUntil([&] { return pcmanfm.readBack().first == path; }, kShowSeconds);
        EXPECT_EQ(pcmanfm.readBack().first, path);
        if (pcmanfm.program == QStringLiteral("pcmanfm")) {
            EXPECT_EQ(pcmanfm.readBack().second, QStringLiteral("stretch"));
        }
        EXPECT_TRUE(way->DumpState().join(u'\n').contains(path + u'.'))
            << way->DumpState().join(u'\n').toStdString();

        RootWindowWallpaper root;
        ASSERT_TRUE(root.SetWallpaper(Picture(QStringLiteral("root.png"),
                                              testsupport::BlockPicture(kPictureSize).mirrored()))
                        .Ok());
        const WallpaperStatus rootStatus = root.ApplyChanges();
        EXPECT_TRUE(rootStatus.Uncertain()) << rootStatus.reason.toStdString();
        EXPECT_TRUE(rootStatus.reason.contains(QStringLiteral("WM_CLASS %1/").arg(pcmanfm.program)))
            << rootStatus.reason.toStdString();
        EXPECT_TRUE(ScreenShows(picture));
        m_desktop.reset();
    }
}

TEST_F(PcmanfmDesktops, WithoutTheDesktopOrTheProgramTheStepSaysWhy) {
    const QString path = Picture(QStringLiteral("p.png"), testsupport::BlockPicture(kPictureSize));
    DesktopSession wayland;
    wayland.waylandDisplay = QStringLiteral("wayland-none");
    struct Case {
        const char* name;
        DesktopSession session;
        std::optional<QByteArray> path; // PATH, when not the test's own
        bool uncertain;
        QString reason;
    } const cases[] = {
        // Nothing to hand the picture to: the root window is what shows.
        {"no desktop window", X11Session(display()), {}, false, "shows no desktop window"},
        {"not installed", wayland, QByteArray("/nonexistent"), false, "is not installed"},
    };
    for (const Pcmanfm& pcmanfm : Pcmanfms()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pcmanfm.name) + ": " + c.name);
            std::optional<testsupport::ScopedEnv> pathVariable;
            if (c.path)
                pathVariable.emplace("PATH", c.path);
            const auto way = pcmanfm.way(c.session, 10000);
            ASSERT_TRUE(way->SetWallpaper(path).Ok());
            const WallpaperStatus status = way->ApplyChanges();
            EXPECT_FALSE(status.Ok());
            EXPECT_EQ(status.Uncertain(), c.uncertain);
            EXPECT_TRUE(status.reason.startsWith(pcmanfm.program + u' ') &&
                        status.reason.contains(c.reason))
                << status.reason.toStdString();
            EXPECT_TRUE(pcmanfm.readBack().first.isEmpty());
        }
    }
}

TEST_F(PcmanfmDesktops, UnderWaylandATakenPictureIsUncertainAndAHangingProgramIsStopped) {
    DesktopSession wayland;
    wayland.waylandDisplay = QStringLiteral("wayland-none");
    const QString path = Picture(QStringLiteral("p.png"), testsupport::BlockPicture(kPictureSize));

    // pcmanfm-qt hands the picture to its running desktop, but nothing on Wayland could tell
    // whether that desktop shows.
    const Pcmanfm qt = Pcmanfms()[0];
    StartDesktop(qt);
    const auto lxqt = qt.way(wayland, 10000);
    ASSERT_TRUE(lxqt->SetWallpaper(path).Ok());
    const WallpaperStatus taken = lxqt->ApplyChanges();
    EXPECT_TRUE(taken.Uncertain()) << taken.reason.toStdString();
    EXPECT_EQ(qt.readBack().first, path);
    m_desktop.reset();

    // pcmanfm with no desktop of its own to hand the picture to waits for ever: it is stopped
    // at the time-out, and the step cannot tell.
    constexpr int kTimeOutMs = 2000;
    const auto lxde = Pcmanfms()[1].way(wayland, kTimeOutMs);
    ASSERT_TRUE(lxde->SetWallpaper(path).Ok());
    QElapsedTimer timer;
    timer.start();
    const WallpaperStatus hung = lxde->ApplyChanges();
    EXPECT_TRUE(hung.Uncertain()) << hung.reason.toStdString();
    EXPECT_TRUE(hung.reason.startsWith(
        QStringLiteral("pcmanfm did not finish within 2 s and was stopped.")))
        << hung.reason.toStdString();
    // pcmanfm would wait for ever: a bound far above the time-out, for a loaded machine.
    EXPECT_LT(timer.elapsed(), 30 * kTimeOutMs);
}

// Two monitors of their own outputs and of different sizes (Xorg's dummy driver): each shows its
// own picture through the wallpaper step, whatever window the desktop draws it in.
class PcmanfmMonitors : public PcmanfmDesktops {
protected:
    const std::vector<QRect> m_places = {QRect(0, 0, 640, 360), QRect(640, 60, 400, 300)};

    bool StartX() override { return StartXorgDummy(m_places); }
    // Each monitor's picture at its size, as a render hands them to the wallpaper step, and
    // the whole desktop's composed from them.
    // `turned` gives each monitor a picture of another look.
    WallpaperPictures Pictures(const QString& name, bool turned = false) {
        WallpaperPictures pictures;
        for (size_t i = 0; i < m_places.size(); ++i) {
            const QString monitor = QStringLiteral("DUMMY%1").arg(i);
            pictures.monitors.push_back(
                {monitor, m_places[i],
                 Picture(QStringLiteral("%1 %2.png").arg(name, monitor),
                         testsupport::BlockPicture(m_places[i].size()).mirrored(turned, i))});
        }
        pictures.whole = pictures.monitors.front().path;
        pictures.alike = false;
        pictures.wholeDesktop = [this, name, monitors = pictures.monitors] {
            QImage whole(m_places[0].united(m_places[1]).size(), QImage::Format_RGB32);
            whole.fill(Qt::black);
            QPainter painter(&whole);
            for (const MonitorPicture& monitor : monitors)
                painter.drawImage(monitor.geometry, QImage(monitor.path));
            painter.end();
            return Picture(name + QStringLiteral(" (all monitors).png"), whole);
        };
        return pictures;
    }
    // Waits until each monitor shows its own picture, stretched over it alone.
    ::testing::AssertionResult MonitorsShow(const WallpaperPictures& pictures) {
        QString why;
        if (WaitUntil(
                [&] {
                    const QImage screen = testsupport::Screen(display());
                    for (const MonitorPicture& picture : pictures.monitors) {
                        if (!testsupport::ShowsStretched(screen.copy(picture.geometry),
                                                         QImage(picture.path), &why)) {
                            why = picture.monitor + QStringLiteral(": ") + why;
                            return false;
                        }
                    }
                    return true;
                },
                kShowSeconds))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << why.toStdString();
    }
};

// pcmanfm-qt draws one window over both monitors: the whole desktop's picture fits it. (LXDE's
// pcmanfm draws a window per monitor, and its --set-wallpaper reaches only the first.)
TEST_F(PcmanfmMonitors, EachOfTwoUnequalMonitorsShowsItsOwnPictureOnLxqt) {
    CVOSettings settings;
    for (const Pcmanfm& pcmanfm : Pcmanfms()) {
        if (pcmanfm.program != QStringLiteral("pcmanfm-qt"))
            continue;
        SCOPED_TRACE(pcmanfm.name);
        StartDesktop(pcmanfm);
        WallpaperBackends backends;
        backends.desktopName = QString::fromLatin1(pcmanfm.name);
        backends.preferred = [&] { return pcmanfm.way(X11Session(display()), 10000); };
        backends.fallback = [] { return std::make_unique<RootWindowWallpaper>(); };
        const WallpaperPictures pictures = Pictures(QString::fromLatin1(pcmanfm.name));
        const WallpaperResult result = ApplyWallpaper(pictures, settings, backends);
        EXPECT_TRUE(result.IsShown()) << result.reason.toStdString();
        EXPECT_TRUE(MonitorsShow(pictures));
        m_desktop.reset();
    }
}

// LXDE's pcmanfm draws a desktop window per monitor and its command line reaches only the
// first: the second reads its picture from its own file when it starts, and reloads it when the
// workspace is announced after each render.
TEST_F(PcmanfmMonitors, EachOfTwoUnequalMonitorsShowsItsOwnPictureOnLxde) {
    const Pcmanfm pcmanfm = Pcmanfms()[1];
    WallpaperBackends backends;
    backends.desktopName = QStringLiteral("LXDE");
    backends.preferred = [&] { return pcmanfm.way(X11Session(display()), 10000); };
    backends.fallback = [] { return std::make_unique<RootWindowWallpaper>(); };
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh installs it)";
    // LXDE's window manager keeps the workspaces that pcmanfm follows.
    const DesktopProgram openbox(QStringLiteral("openbox"), {}, display());
    ASSERT_TRUE(
        WaitUntil([&] { return testsupport::RootHasProperty(display(), "_NET_CURRENT_DESKTOP"); },
                  kStartSeconds))
        << openbox.output().toStdString();
    const auto startDesktops = [&] {
        StartDesktop(pcmanfm);
        ASSERT_TRUE(WaitUntil([] { return CountPcmanfmDesktopWindows() == 2; }, kStartSeconds));
    };
    ASSERT_NO_FATAL_FAILURE(startDesktops());
    CVOSettings settings;

    // The desktop that was running before its file named our picture takes it from its next
    // start, and the line names only the monitor reached.
    const WallpaperResult first =
        ApplyWallpaper(Pictures(QStringLiteral("first")), settings, backends);
    EXPECT_TRUE(first.IsShown()) << first.reason.toStdString();
    EXPECT_EQ(first.monitors, QStringList{QStringLiteral("DUMMY0")});
    const QString items = QString::fromUtf8(testsupport::ReadFile(
        QDir::homePath() + QStringLiteral("/.config/pcmanfm/LXDE/desktop-items-1.conf")));
    EXPECT_TRUE(items.contains(QStringLiteral("wallpaper_common=0\n"))) << items.toStdString();

    // Started again (as at the next login), then each render reaches both monitors. (pcmanfm
    // knows a start and a picture's file to the second: a start within a second of the file's
    // writing cannot be told from one before it, and a picture of the same second as the one
    // shown is not read again.)
    const qint64 written =
        QFileInfo(QDir::homePath() + QStringLiteral("/.config/pcmanfm/LXDE/desktop-items-1.conf"))
            .lastModified()
            .toSecsSinceEpoch();
    const auto secondsPast = [](qint64 moment, int seconds) {
        return WaitUntil([&] { return QDateTime::currentSecsSinceEpoch() > moment + seconds; },
                         seconds + 5);
    };
    ASSERT_TRUE(secondsPast(written, 4));
    m_desktop.reset();
    ASSERT_NO_FATAL_FAILURE(startDesktops());
    for (const bool turned : {false, true}) {
        ASSERT_TRUE(secondsPast(QDateTime::currentSecsSinceEpoch(), 0));
        const WallpaperPictures pictures =
            Pictures(turned ? QStringLiteral("third") : QStringLiteral("second"), turned);
        const WallpaperResult result = ApplyWallpaper(pictures, settings, backends);
        EXPECT_TRUE(result.IsShown()) << result.reason.toStdString();
        EXPECT_EQ(result.monitors,
                  (QStringList{QStringLiteral("DUMMY0"), QStringLiteral("DUMMY1")}));
        EXPECT_TRUE(MonitorsShow(pictures)) << "turned " << turned;
    }
    // One picture for every monitor reaches each desktop too.
    ASSERT_TRUE(secondsPast(QDateTime::currentSecsSinceEpoch(), 0));
    WallpaperPictures one;
    one.whole = Picture(QStringLiteral("one.png"), testsupport::BlockPicture(QSize(320, 200)));
    one.screens = {QStringLiteral("DUMMY0"), QStringLiteral("DUMMY1")};
    const WallpaperResult same = ApplyWallpaper(one, settings, backends);
    EXPECT_TRUE(same.IsShown()) << same.reason.toStdString();
    EXPECT_EQ(same.monitors, one.screens);
    WallpaperPictures shown;
    for (size_t i = 0; i < m_places.size(); ++i)
        shown.monitors.push_back({one.screens[qsizetype(i)], m_places[i], one.whole});
    EXPECT_TRUE(MonitorsShow(shown));
}

// Xvfb's one output split into two alike monitors, which pcmanfm-qt's one window ignores: it
// takes the whole desktop's picture, of its window's size, not a monitor's stretched over both.
TEST_F(PcmanfmDesktops, OneOutputSplitIntoMonitorsShowsEachItsOwnPictureOnLxqt) {
    if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        GTEST_SKIP() << "xrandr is not installed";
    const QSize screen(1280, 1024);
    const std::vector<QRect> halves{QRect(0, 0, 640, 1024), QRect(640, 0, 640, 1024)};
    int number = 0;
    for (const QRect& half : halves) {
        QProcess xrandr;
        xrandr.start(QStringLiteral("xrandr"),
                     {QStringLiteral("--setmonitor"), QStringLiteral("HALF-%1").arg(++number),
                      QStringLiteral("%1/160x%2/256+%3+0")
                          .arg(half.width())
                          .arg(half.height())
                          .arg(half.x()),
                      number == 1 ? QStringLiteral("screen") : QStringLiteral("none")});
        ASSERT_TRUE(xrandr.waitForFinished(kStartSeconds * 1000) && xrandr.exitCode() == 0);
    }
    StartDesktop(Pcmanfms()[0]);
    WallpaperPictures pictures;
    for (size_t i = 0; i < halves.size(); ++i)
        pictures.monitors.push_back(
            {QStringLiteral("HALF-%1").arg(i + 1), halves[i],
             Picture(QStringLiteral("half %1.png").arg(i + 1),
                     testsupport::BlockPicture(halves[i].size()).mirrored(i == 1, false))});
    pictures.whole = pictures.monitors.front().path;
    pictures.alike = true;
    pictures.wholeDesktop = [&] {
        QImage whole(screen, QImage::Format_RGB32);
        QPainter painter(&whole);
        for (const MonitorPicture& monitor : pictures.monitors)
            painter.drawImage(monitor.geometry, QImage(monitor.path));
        painter.end();
        return Picture(QStringLiteral("whole.png"), whole);
    };
    WallpaperBackends backends;
    backends.preferred = [&] { return Pcmanfms()[0].way(X11Session(display()), 10000); };
    CVOSettings settings;
    const WallpaperResult result = ApplyWallpaper(pictures, settings, backends);
    EXPECT_TRUE(result.IsShown()) << result.reason.toStdString();
    QString why;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = testsupport::Screen(display());
            for (const MonitorPicture& picture : pictures.monitors) {
                if (!testsupport::ShowsStretched(shown.copy(picture.geometry), QImage(picture.path),
                                                 &why))
                    return false;
            }
            return true;
        },
        kShowSeconds))
        << why.toStdString();
}

} // namespace
