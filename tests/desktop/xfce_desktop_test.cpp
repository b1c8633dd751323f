// XFCE's wallpaper against the real desktop on Xvfb: xfconfd on a private session bus, xfwm4
// (which gives the workspaces) and xfdesktop, read back with xfconf-query and from the screen;
// on a fresh account, and on one that starts with the defaults Debian's desktop-base gives.
#include "desktop/wallpaper_x11.h"
#include "desktop/wallpaper_xfce.h"
#include "desktop/x11_desktop_programs.h"
#include "support/on_x_server.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/session_bus.h"
#include "support/temp_home.h"
#include "support/tool_locale.h"
#include "support/wait_until.h"
#include "support/x_server.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace desktop;
using testsupport::DesktopProgram;
using testsupport::WaitUntil;

namespace {

constexpr int kStartSeconds = 60; // upper bounds, for a machine with both cores busy
constexpr int kShowSeconds = 60;
const QSize kPictureSize(640, 360); // not the screen's shape: stretched, not cropped

// xfconf-query's output, in a UTF-8 locale of its own (it prints the paths in the locale's
// encoding).
QString XfconfQuery(const QStringList& arguments) {
    QProcess query;
    query.setProcessEnvironment(testsupport::Utf8ToolEnvironment());
    query.start(QStringLiteral("xfconf-query"),
                QStringList{QStringLiteral("-c"), QStringLiteral("xfce4-desktop")} + arguments);
    EXPECT_TRUE(query.waitForFinished(kStartSeconds * 1000)) << "xfconf-query did not end";
    EXPECT_EQ(query.exitCode(), 0) << query.readAllStandardError().toStdString();
    return QString::fromUtf8(query.readAllStandardOutput());
}

// The channel's properties, as xfconf-query lists them.
std::map<QString, QString> Backdrops() {
    std::map<QString, QString> properties;
    for (const QString& line :
         XfconfQuery({QStringLiteral("-l"), QStringLiteral("-v")}).split(u'\n')) {
        if (!line.startsWith(QStringLiteral("/backdrop/")))
            continue;
        const qsizetype space = line.indexOf(u' ');
        properties[line.left(space)] = line.mid(space).trimmed();
    }
    return properties;
}

std::map<QString, QString> Ending(const std::map<QString, QString>& all, const QString& suffix) {
    std::map<QString, QString> some;
    for (const auto& [name, value] : all) {
        if (name.endsWith(suffix))
            some[name] = value;
    }
    return some;
}

// Debian's libxfce4util reads desktop-base's defaults (its profile's xfce4-desktop.xml)
// whatever XDG_CONFIG_DIRS says: where desktop-base is installed, every account starts with its
// backdrops and none is fresh. XfceMonitorsOnDebian covers such an account.
bool AccountIsFresh() {
    return Ending(Backdrops(), QStringLiteral("/last-image")).empty();
}
constexpr char kNoFreshAccount[] = "xfconfd serves backdrops that the test did not give it "
                                   "(desktop-base's defaults): no account here is fresh";

class XfceDesktop : public testsupport::OnXServer {
protected:
    void SetUp() override {
        m_xfconfd = testsupport::XfconfdPath();
        for (const char* tool : {"xfdesktop", "xfwm4", "xfconf-query"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        }
        if (m_xfconfd.isEmpty())
            GTEST_SKIP() << "xfconfd is not installed (scripts/install-deps.sh installs it)";
        if (!StartX())
            return;
        m_display = std::make_unique<testsupport::ScopedEnv>("DISPLAY", display().toLatin1());
        m_bus = std::make_unique<testsupport::SessionBus>();
        ASSERT_FALSE(m_bus->address().isEmpty()) << "dbus-daemon did not start";
        m_programs.push_back(std::make_unique<DesktopProgram>(m_xfconfd, QStringList{}, display()));
        ASSERT_TRUE(testsupport::WaitForXfconf(kStartSeconds))
            << m_programs.back()->output().toStdString();
        // No icons over the picture.
        XfconfQuery({QStringLiteral("-p"), QStringLiteral("/desktop-icons/style"),
                     QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("int"),
                     QStringLiteral("-s"), QStringLiteral("0")});
        // The window manager, whose workspaces the backdrops follow.
        Start(QStringLiteral("xfwm4"), {});
        ASSERT_TRUE(WaitUntil(
            [this] { return testsupport::RootHasProperty(display(), "_NET_NUMBER_OF_DESKTOPS"); },
            kStartSeconds))
            << m_programs.back()->output().toStdString();
    }
    void TearDown() override {
        m_programs.clear();
        m_bus.reset();
        m_display.reset();
        OnXServer::TearDown();
    }

    // The X server: Xvfb with its one monitor.
    virtual bool StartX() { return StartXvfb(); }
    DesktopProgram& Start(const QString& program, const QStringList& arguments) {
        m_programs.push_back(std::make_unique<DesktopProgram>(program, arguments, display()));
        return *m_programs.back();
    }
    // Starts xfdesktop and waits until it has drawn the desktop. xfdesktop can crash when its
    // backdrop changes while it still loads the picture it started with ("GdkPixbufLoader
    // finalized without calling gdk_pixbuf_loader_close()", then the heap is corrupt), leaving
    // the root window with its colour and no desktop window: so a test hands it a picture only
    // once it has drawn its first, which it publishes on the root window in _XROOTPMAP_ID.
    void StartXfdesktop() {
        const uint32_t before = testsupport::RootPixmap(display());
        DesktopProgram& xfdesktop = Start(QStringLiteral("xfdesktop"), {});
        ASSERT_TRUE(WaitUntil(
            [&] {
                const uint32_t drawn = testsupport::RootPixmap(display());
                return drawn != 0 && drawn != before &&
                       testsupport::HasViewableWindowOf(display(), QStringLiteral("xfdesktop"));
            },
            kStartSeconds))
            << xfdesktop.output().toStdString();
    }
    QString Picture(const QString& name, const QImage& image) {
        return testsupport::SavePicture(name, image);
    }
    ::testing::AssertionResult ScreenShows(const QImage& picture) {
        return testsupport::ScreenShowsStretched(display(), picture, kShowSeconds);
    }

    QString m_xfconfd;
    std::unique_ptr<testsupport::ScopedEnv> m_display;
    std::unique_ptr<testsupport::SessionBus> m_bus;
    std::vector<std::unique_ptr<DesktopProgram>> m_programs;
};

TEST_F(XfceDesktop, FreshAccountGetsBackdropsThatXfdesktopShowsOnceItStarts) {
    if (!AccountIsFresh())
        GTEST_SKIP() << kNoFreshAccount;
    const QImage first = testsupport::BlockPicture(kPictureSize);
    const QString firstPath = Picture(QStringLiteral("first.png"), first);
    XfceWallpaper xfce;
    ASSERT_TRUE(xfce.SetWallpaper(firstPath).Ok());
    const WallpaperStatus made = xfce.ApplyChanges();
    EXPECT_TRUE(made.Ok()) << made.reason.toStdString();

    // One backdrop per workspace of xfwm4's four on Xvfb's one monitor, stretched.
    const auto ours = Backdrops();
    const auto images = Ending(ours, QStringLiteral("/last-image"));
    EXPECT_EQ(images.size(), 4u);
    for (const auto& [name, value] : images) {
        EXPECT_EQ(value, firstPath) << name.toStdString();
        EXPECT_EQ(ours.at(name.chopped(11) + QStringLiteral("/image-style")), QStringLiteral("3"))
            << name.toStdString();
    }
    // No xfdesktop draws the desktop yet: the root window shows the picture meanwhile.
    EXPECT_TRUE(ScreenShows(first));

    // xfdesktop reads them under its own names: it shows the picture and adds no backdrop.
    StartXfdesktop();
    EXPECT_TRUE(ScreenShows(first));
    EXPECT_EQ(Ending(Backdrops(), QStringLiteral("/last-image")), images);

    // Now the properties exist and xfdesktop shows them: a new picture shows at once.
    const QImage second = testsupport::BlockPicture(kPictureSize).mirrored(true, false);
    const QString secondPath = Picture(QStringLiteral("second.png"), second);
    ASSERT_TRUE(xfce.SetWallpaper(secondPath).Ok());
    const WallpaperStatus shown = xfce.ApplyChanges();
    EXPECT_TRUE(shown.Ok()) << shown.reason.toStdString();
    EXPECT_TRUE(ScreenShows(second));
}

// xfconfd runs with an account's backdrops, but no xfdesktop draws them: the root window shows
// the picture.
TEST_F(XfceDesktop, WithoutXfdesktopTheRootWindowShowsThePicture) {
    const QString backdrop =
        QStringLiteral("/backdrop/screen0/monitorscreen/workspace0/last-image");
    XfconfQuery({QStringLiteral("-p"), backdrop, QStringLiteral("-n"), QStringLiteral("-t"),
                 QStringLiteral("string"), QStringLiteral("-s"),
                 QStringLiteral("/usr/share/backgrounds/none.png")});
    const QImage picture = testsupport::BlockPicture(kPictureSize);
    const QString path = Picture(QStringLiteral("wallpaper.png"), picture);
    XfceWallpaper xfce;
    ASSERT_TRUE(xfce.SetWallpaper(path).Ok());
    const WallpaperStatus status = xfce.ApplyChanges();
    EXPECT_TRUE(status.Ok()) << status.reason.toStdString();
    EXPECT_EQ(Backdrops()[backdrop], path);
    EXPECT_TRUE(ScreenShows(picture));
}

TEST_F(XfceDesktop, XfdesktopsOwnBackdropsAllTakeThePictureAndTheRootWindowCannotTell) {
    StartXfdesktop();
    ASSERT_TRUE(WaitUntil(
        [] { return !Ending(Backdrops(), QStringLiteral("/last-image")).empty(); }, kStartSeconds));
    const auto before = Ending(Backdrops(), QStringLiteral("/last-image"));

    const QImage picture = testsupport::BlockPicture(kPictureSize);
    const QString path = Picture(QStringLiteral("wallpaper.png"), picture);
    XfceWallpaper xfce;
    ASSERT_TRUE(xfce.SetWallpaper(path).Ok());
    const WallpaperStatus status = xfce.ApplyChanges();
    ASSERT_TRUE(status.Ok()) << status.reason.toStdString();
    const auto after = Backdrops();
    EXPECT_EQ(Ending(after, QStringLiteral("/last-image")).size(), before.size());
    for (const auto& [name, value] : Ending(after, QStringLiteral("/last-image")))
        EXPECT_EQ(value, path) << name.toStdString();
    for (const auto& [name, value] : Ending(after, QStringLiteral("/image-style")))
        EXPECT_EQ(value, QStringLiteral("3")) << name.toStdString();
    EXPECT_TRUE(ScreenShows(picture));

    // The root window gets a picture too, but xfdesktop's window lies over it.
    RootWindowWallpaper root;
    const QImage other = testsupport::BlockPicture(kPictureSize).mirrored(false, true);
    ASSERT_TRUE(root.SetWallpaper(Picture(QStringLiteral("root.png"), other)).Ok());
    const WallpaperStatus rootStatus = root.ApplyChanges();
    EXPECT_TRUE(rootStatus.Uncertain()) << rootStatus.reason.toStdString();
    EXPECT_TRUE(rootStatus.reason.contains(QStringLiteral("WM_CLASS xfdesktop/Xfdesktop")))
        << rootStatus.reason.toStdString();
    EXPECT_TRUE(ScreenShows(picture));
}

// Two monitors of their own outputs, as xfdesktop tells monitors apart: Xvfb's monitors made
// with xrandr --setmonitor have no output of their own, and xfdesktop (through GTK) names a
// monitor after its first output and leaves out monitors without one, so there it would see
// one monitor "screen". The Xorg server's dummy driver has real outputs.
class XfceMonitors : public XfceDesktop {
protected:
    // A wide monitor and a 4:3 one beside it, lower down; the screen is their bounds.
    const std::vector<QRect> m_places = {QRect(0, 0, 640, 360), QRect(640, 60, 400, 300)};

    bool StartX() override { return StartXorgDummy(m_places); }
    // Each monitor's picture, at its size, under the name Qt gives the monitor (RandR's).
    std::vector<MonitorPicture> Pictures(const QString& name, bool mirrored) {
        std::vector<MonitorPicture> pictures;
        for (size_t i = 0; i < m_places.size(); ++i) {
            const QImage image =
                testsupport::BlockPicture(m_places[i].size()).mirrored(mirrored, i);
            const QString monitor = QStringLiteral("DUMMY%1").arg(i);
            pictures.push_back({monitor, m_places[i],
                                Picture(QStringLiteral("%1 %2.png").arg(name, monitor), image)});
        }
        return pictures;
    }
    void ShowsEachMonitorsOwnPicture();
    // Waits until each monitor shows its own picture, stretched over it alone.
    ::testing::AssertionResult MonitorsShow(const std::vector<MonitorPicture>& pictures) {
        QString why;
        if (WaitUntil(
                [&] {
                    const QImage screen = testsupport::Screen(display());
                    for (const MonitorPicture& picture : pictures) {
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

// Each monitor shows its own picture, from before xfdesktop starts (on the root window) through
// xfdesktop's first picture to its next.
void XfceMonitors::ShowsEachMonitorsOwnPicture() {
    QString error;
    const auto monitors = ReadX11Monitors(&error);
    ASSERT_TRUE(monitors) << error.toStdString();
    EXPECT_EQ(monitors->outputs, (QStringList{QStringLiteral("DUMMY0"), QStringLiteral("DUMMY1")}));

    // Each monitor's backdrops are made with its own picture; any others the channel has get
    // the primary's.
    const std::vector<MonitorPicture> first = Pictures(QStringLiteral("first"), false);
    XfceWallpaper xfce;
    ASSERT_TRUE(xfce.SetMonitorWallpapers(first).Ok());
    const WallpaperStatus made = xfce.ApplyChanges();
    EXPECT_TRUE(made.Ok()) << made.reason.toStdString();
    const auto images = Ending(Backdrops(), QStringLiteral("/last-image"));
    size_t monitorsOwn = 0;
    for (const auto& [name, value] : images) {
        const bool second = name.contains(QStringLiteral("/monitorDUMMY1/"));
        monitorsOwn += second || name.contains(QStringLiteral("/monitorDUMMY0/"));
        EXPECT_EQ(value, first[second ? 1 : 0].path) << name.toStdString();
    }
    EXPECT_EQ(monitorsOwn, 8u); // two monitors, xfwm4's four workspaces
    EXPECT_TRUE(MonitorsShow(first)) << "on the root window";

    // xfdesktop reads them under its own names (it adds none) and shows each on its monitor.
    StartXfdesktop();
    EXPECT_TRUE(MonitorsShow(first)) << "by xfdesktop";
    EXPECT_EQ(Ending(Backdrops(), QStringLiteral("/last-image")), images);

    // Now that xfdesktop shows them, new pictures show at once.
    const std::vector<MonitorPicture> second = Pictures(QStringLiteral("second"), true);
    ASSERT_TRUE(xfce.SetMonitorWallpapers(second).Ok());
    const WallpaperStatus shown = xfce.ApplyChanges();
    EXPECT_TRUE(shown.Ok()) << shown.reason.toStdString();
    EXPECT_TRUE(MonitorsShow(second));
}

TEST_F(XfceMonitors, EachMonitorGetsItsOwnPictureUnderTheNameXfdesktopGivesIt) {
    if (!AccountIsFresh())
        GTEST_SKIP() << kNoFreshAccount;
    ShowsEachMonitorsOwnPicture();
}

// A Debian account starts with the backdrops of desktop-base, the default theme of Debian's
// desktops: it gives the system's defaults in xfce4-desktop.xml, for monitors named otherwise
// than xfdesktop names them.
class XfceMonitorsOnDebian : public XfceMonitors {
protected:
    static inline const QString kDebianDefault =
        QStringLiteral("/usr/share/images/desktop-base/default");

    void SetUp() override {
        QString workspaces;
        for (int w = 0; w < 4; ++w)
            workspaces += QStringLiteral(R"(
        <property name="workspace%1" type="empty">
          <property name="color-style" type="int" value="0"/>
          <property name="image-style" type="int" value="5"/>
          <property name="last-image" type="string" value="%2"/>
        </property>)")
                              .arg(w)
                              .arg(kDebianDefault);
        QString monitors;
        for (const char* monitor : {"monitor0", "monitor1"})
            monitors += QStringLiteral(R"(
      <property name="%1" type="empty">
        <property name="image-path" type="string" value="%2"/>
        <property name="last-image" type="string" value="%2"/>
        <property name="image-style" type="int" value="5"/>
      </property>)")
                            .arg(QLatin1String(monitor), kDebianDefault);
        testsupport::WriteFile(
            testsupport::DesktopDefaults() +
                QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml/xfce4-desktop.xml"),
            QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-desktop" version="1.0">
  <property name="backdrop" type="empty">
    <property name="screen0" type="empty">%1
      <property name="monitorscreen" type="empty">%2
      </property>
    </property>
  </property>
</channel>
)")
                .arg(monitors, workspaces)
                .toUtf8());
        XfceMonitors::SetUp();
    }
};

TEST_F(XfceMonitorsOnDebian, EachMonitorGetsItsOwnPictureOverDesktopBasesDefaults) {
    const auto defaults = Ending(Backdrops(), QStringLiteral("/last-image"));
    ASSERT_EQ(defaults.size(), 6u);
    for (const auto& [name, value] : defaults)
        ASSERT_EQ(value, kDebianDefault) << name.toStdString();
    ShowsEachMonitorsOwnPicture();
}

} // namespace
