// The updater hands its picture again to a desktop that comes after a render: the real
// vantrel-orbilune /s beside the real desktop programs (pcmanfm-qt on Xvfb; xfconfd, xfwm4 and
// xfdesktop on Xorg's dummy driver) on a private session bus, read back from the screen; and
// beside a stand-in plasmashell (Plasma's shell cannot run here), read back from its calls.
#include "desktop/fake_desktop_services.h"
#include "desktop/x11_desktop_programs.h"
#include "settings/diagnostic_log.h"
#include "support/on_x_server.h"
#include "support/scoped_env.h"
#include "support/session_bus.h"
#include "support/temp_home.h"
#include "support/test_maps.h"
#include "support/updater_process.h"
#include "support/user_files.h"
#include "support/wait_until.h"
#include "support/x_server.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using testsupport::DesktopProgram;
using testsupport::WaitUntil;

namespace {

// Upper bounds, for a machine with both cores busy.
constexpr int kStartSeconds = 120;
constexpr int kShowSeconds = 60;

int Renders() {
    return testsupport::StampedLogMessages(GetLogFilePath()).count("VOLOGIC_RotateImage Exited.");
}

// The settings: small maps, no clouds, logging on.
void WriteSettings() {
    const QString maps = QDir::homePath() + QStringLiteral("/maps");
    QDir().mkpath(maps);
    testsupport::WriteDayAndNightMaps(maps);
    testsupport::WriteFile(
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/vantrel-orbilune/registry"),
        "[Software\\Vantrel\\Vantrel Orbilune]\n\"MajorVer\"=dword:00000002\n"
        "\"DrawClouds\"=dword:00000000\n\"AutoBM2\"=dword:00000000\n"
        "\"EnableLog\"=dword:00000001\n\"SrcImgPath\"=\"" +
            maps.toUtf8() + "/day.png\"\n\"Src2ImgPath\"=\"" + maps.toUtf8() + "/night.png\"\n");
}

// vantrel-orbilune /s on the test's display and bus, as the desktop `desktop` starts it.
class Updater : public testsupport::UpdaterProcess {
public:
    Updater(const QString& display, const QString& desktop)
        : UpdaterProcess(QStringLiteral(MAIN_PROGRAM_PATH),
                         {{QStringLiteral("DISPLAY"), display},
                          {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                          {QStringLiteral("XDG_CURRENT_DESKTOP"), desktop},
                          {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")},
                          {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}}) {
        EXPECT_TRUE(Started());
    }
    ~Updater() {
        Process().terminate();
        Process().waitForFinished(kStartSeconds * 1000);
    }
    QString Stderr() const { return StderrText(); }
};

class DesktopReturn : public testsupport::OnXServer {
protected:
    void TearDown() override {
        m_updater.reset();
        m_programs.clear();
        m_bus.reset();
        m_display.reset();
        OnXServer::TearDown();
    }

    void StartBus() {
        m_display = std::make_unique<testsupport::ScopedEnv>("DISPLAY", display().toLatin1());
        m_bus = std::make_unique<testsupport::SessionBus>();
        ASSERT_FALSE(m_bus->address().isEmpty()) << "dbus-daemon did not start";
    }
    DesktopProgram& Start(const QString& program, const QStringList& arguments) {
        m_programs.push_back(std::make_unique<DesktopProgram>(program, arguments, display()));
        return *m_programs.back();
    }
    // Starts the desktop program and waits for its desktop window.
    void StartDesktop(const QString& program, const QStringList& arguments) {
        DesktopProgram& desktop = Start(program, arguments);
        ASSERT_TRUE(WaitUntil([&] { return testsupport::HasViewableWindowOf(display(), program); },
                              kStartSeconds))
            << desktop.output().toStdString();
    }
    // Ends the desktop program last started, and waits until its window is gone.
    void EndDesktop(const QString& program) {
        m_programs.pop_back();
        ASSERT_TRUE(WaitUntil([&] { return !testsupport::HasViewableWindowOf(display(), program); },
                              kStartSeconds));
    }
    void StartUpdater(const QString& desktop) {
        WriteSettings();
        m_updater = std::make_unique<Updater>(display(), desktop);
        ASSERT_TRUE(WaitUntil([] { return Renders() == 1; }, kStartSeconds))
            << m_updater->Stderr().toStdString();
    }
    // Waits until `area` of the screen shows the picture at `path` stretched over it.
    ::testing::AssertionResult Shows(const QRect& area, const QString& path) {
        QString why;
        if (WaitUntil(
                [&] {
                    const QImage screen = testsupport::Screen(display());
                    return testsupport::ShowsStretched(area.isNull() ? screen : screen.copy(area),
                                                       QImage(path), &why);
                },
                kShowSeconds))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << why.toStdString();
    }

    std::unique_ptr<testsupport::ScopedEnv> m_display;
    std::unique_ptr<testsupport::SessionBus> m_bus;
    std::vector<std::unique_ptr<DesktopProgram>> m_programs;
    std::unique_ptr<Updater> m_updater;
};

TEST_F(DesktopReturn, LxqtsDesktopThatStartsOrRestartsAfterARenderShowsThePicture) {
    if (!StartXvfb(QSize(640, 400), 1, {QStringLiteral("pcmanfm-qt")}))
        return;
    ASSERT_NO_FATAL_FAILURE(StartBus());
    const QString pcmanfmQt = QStringLiteral("pcmanfm-qt");
    const QStringList arguments{QStringLiteral("--desktop"), QStringLiteral("--profile=lxqt")};

    // No desktop at the first render: the root window shows the picture.
    ASSERT_NO_FATAL_FAILURE(StartUpdater(QStringLiteral("LXQt")));
    const QString current = testsupport::CurrentImagePath();
    EXPECT_TRUE(Shows({}, current));

    // The desktop starts, covering the root window: it is given the picture. (The root is
    // cleared, so that only the desktop's window can show it.)
    testsupport::ClearRootWindow(display());
    ASSERT_NO_FATAL_FAILURE(StartDesktop(pcmanfmQt, arguments));
    EXPECT_TRUE(Shows({}, current));
    // And again when it restarts (it keeps no stretch mode of its own).
    ASSERT_NO_FATAL_FAILURE(EndDesktop(pcmanfmQt));
    testsupport::ClearRootWindow(display());
    ASSERT_NO_FATAL_FAILURE(StartDesktop(pcmanfmQt, arguments));
    EXPECT_TRUE(Shows({}, current))
        << testsupport::StampedLogMessages(GetLogFilePath()).join(u'\n').toStdString();
    EXPECT_EQ(Renders(), 1) << "the picture is handed over again, not drawn anew";
    // The updater said how the picture was set, once for each way.
    const QStringList said =
        m_updater->Stderr().split(u'\n').filter(QStringLiteral("vantrel-orbilune: LXQt: "));
    ASSERT_EQ(said.size(), 2) << m_updater->Stderr().toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral(
        "vantrel-orbilune: LXQt: set through the X root window on screen, showing ")))
        << said[0].toStdString();
    EXPECT_TRUE(said[1].startsWith(
        QStringLiteral("vantrel-orbilune: LXQt: set through pcmanfm-qt on screen, showing ")))
        << said[1].toStdString();
    EXPECT_TRUE(said[1].contains(QStringLiteral("/Wallpapers/Vantrel Orbilune Wallpaper ")))
        << said[1].toStdString();
}

TEST_F(DesktopReturn, XfcesNewMonitorAfterAHotPlugShowsItsPicture) {
    const QString xfconfd = testsupport::XfconfdPath();
    for (const char* tool : {"xfdesktop", "xfwm4", "xfconf-query"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    }
    if (xfconfd.isEmpty())
        GTEST_SKIP() << "xfconfd is not installed (scripts/install-deps.sh installs it)";
    const std::vector<QRect> one{QRect(0, 0, 640, 360)};
    const std::vector<QRect> two{QRect(0, 0, 640, 360), QRect(640, 60, 400, 300)};
    if (!StartXorgDummy(one))
        return;
    ASSERT_NO_FATAL_FAILURE(StartBus());
    Start(xfconfd, {});
    ASSERT_TRUE(testsupport::WaitForXfconf(kStartSeconds))
        << m_programs.back()->output().toStdString();
    // No icons over the picture.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xfconf-query"),
                                {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"),
                                 QStringLiteral("-p"), QStringLiteral("/desktop-icons/style"),
                                 QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("int"),
                                 QStringLiteral("-s"), QStringLiteral("0")}),
              0);
    Start(QStringLiteral("xfwm4"), {});
    ASSERT_TRUE(WaitUntil(
        [this] { return testsupport::RootHasProperty(display(), "_NET_NUMBER_OF_DESKTOPS"); },
        kStartSeconds));
    ASSERT_NO_FATAL_FAILURE(StartDesktop(QStringLiteral("xfdesktop"), {}));
    DesktopProgram& xfdesktop = *m_programs.back();
    ASSERT_NO_FATAL_FAILURE(StartUpdater(QStringLiteral("XFCE")));
    const QString current = testsupport::CurrentImagePath();
    EXPECT_TRUE(Shows(one[0], current));

    // A second monitor: a render for it, and xfdesktop makes its desktop only afterwards (held
    // still here until the render's wallpaper step is done), with its own default, until it is
    // handed our picture.
    xfdesktop.Pause(true);
    ASSERT_TRUE(xorg()->SetMonitors(two)) << xorg()->log().toStdString();
    const QString second =
        QFileInfo(current).path() + QStringLiteral("/Vantrel Orbilune Current Image DUMMY1.bmp");
    ASSERT_TRUE(
        WaitUntil([&] { return Renders() >= 2 && QFileInfo::exists(second); }, kStartSeconds))
        << m_updater->Stderr().toStdString();
    xfdesktop.Pause(false);
    EXPECT_TRUE(Shows(two[0], current));
    EXPECT_TRUE(Shows(two[1], second));
    // Said for one monitor, and again for two (once the render's wallpaper step has ended).
    QStringList said;
    EXPECT_TRUE(WaitUntil(
        [&] {
            said =
                m_updater->Stderr().split(u'\n').filter(QStringLiteral("vantrel-orbilune: XFCE: "));
            return said.size() >= 2;
        },
        kStartSeconds));
    ASSERT_GE(said.size(), 2) << m_updater->Stderr().toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral(
        "vantrel-orbilune: XFCE: set through xfconf for xfdesktop on DUMMY0, showing ")))
        << said[0].toStdString();
    EXPECT_TRUE(said.back().startsWith(QStringLiteral(
        "vantrel-orbilune: XFCE: set through xfconf for xfdesktop on DUMMY0 and DUMMY1, showing ")))
        << said.back().toStdString();
}

// Plasma's shell taking its name on the bus after the first render is handed the picture.
TEST_F(DesktopReturn, PlasmashellThatStartsAfterARenderIsHandedThePicture) {
    if (!StartXvfb(QSize(640, 400)))
        return;
    ASSERT_NO_FATAL_FAILURE(StartBus());
    ASSERT_NO_FATAL_FAILURE(StartUpdater(QStringLiteral("KDE")));
    testsupport::FakeDesktopServices plasma({QStringLiteral("--plasma"), QStringLiteral("answer")});
    ASSERT_TRUE(plasma.isReady());
    EXPECT_TRUE(WaitUntil(
        [&] { return plasma.Members().contains(QStringLiteral("evaluateScript")); }, kShowSeconds))
        << m_updater->Stderr().toStdString();
    EXPECT_EQ(Renders(), 1) << "the picture is handed over again, not drawn anew";
    EXPECT_TRUE(WaitUntil(
        [&] {
            return m_updater->Stderr().contains(
                QStringLiteral("vantrel-orbilune: KDE Plasma: set through plasmashell on screen, "
                               "showing "));
        },
        kShowSeconds))
        << m_updater->Stderr().toStdString();
}

} // namespace
