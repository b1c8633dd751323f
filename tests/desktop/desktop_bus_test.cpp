// The Plasma and xfconf backends against stand-ins for their services on a private session bus:
// what they send, how they take the services' errors, and a service that never answers.
#include "desktop/desktop_bus.h"
#include "desktop/fake_desktop_services.h"
#include "desktop/wallpaper_kde.h"
#include "desktop/wallpaper_xfce.h"
#include "desktop/x11_desktop_programs.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/session_bus.h"
#include "support/temp_home.h"
#include "support/x_server.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace desktop;
using testsupport::FakeDesktopServices;

namespace {

// The time-out the tests give a service that never answers: well under the time-out of a call
// left at its default.
constexpr int kShortTimeOutMs = 1000;

const QString kBackdrop = QStringLiteral("/backdrop/screen0/");

class DesktopBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_bus.address().isEmpty()) << "dbus-daemon did not start";
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        m_picture = QDir::homePath() + QStringLiteral("/Ærø \"pictures\"/Wallpaper 00000001.bmp");
        QDir().mkpath(QDir::homePath() + QStringLiteral("/Ærø \"pictures\""));
        ASSERT_TRUE(image.save(m_picture, "BMP"));
    }
    std::unique_ptr<FakeDesktopServices> Start(const QStringList& options) {
        auto services = std::make_unique<FakeDesktopServices>(options);
        EXPECT_TRUE(services->isReady()) << "fake_desktop_services did not start";
        return services;
    }

    testsupport::SessionBus m_bus;
    QString m_picture;
};

// Several monitors and workspaces, as xfdesktop leaves them.
QStringList XfceBackdrops() {
    return {QStringLiteral("--property"),
            kBackdrop + "monitorVirtual1/workspace0/last-image=s:/old/a.png",
            QStringLiteral("--property"),
            kBackdrop + "monitorVirtual1/workspace0/image-style=i:5",
            QStringLiteral("--property"),
            kBackdrop + "monitorVirtual1/workspace1/last-image=s:/old/b.png",
            QStringLiteral("--property"),
            kBackdrop + "monitorVirtual2/workspace0/last-image=s:/old/c.png",
            QStringLiteral("--property"),
            kBackdrop + "monitorVirtual2/workspace0/color-style=i:0",
            QStringLiteral("--property"),
            QStringLiteral("/backdrop/single-workspace-mode=b:true")};
}

TEST_F(DesktopBusTest, PlasmaGetsTheScriptOnItsInterface) {
    const auto plasma = Start({QStringLiteral("--plasma"), QStringLiteral("answer")});
    KdeWallpaper desktop;
    ASSERT_TRUE(desktop.SetWallpaper(m_picture).Ok());
    const WallpaperStatus status = desktop.ApplyChanges();
    EXPECT_TRUE(status.Ok()) << status.reason.toStdString();
    EXPECT_EQ(plasma->Calls(),
              (QList<QStringList>{{"org.kde.PlasmaShell", "/PlasmaShell", "evaluateScript",
                                   "s:" + PlasmaWallpaperScript(m_picture)}}));
}

// An X output split into two monitors is one screen to a Plasma that goes by outputs: the
// script gives that screen a picture of the output's size, each monitor's picture at its place.
TEST_F(DesktopBusTest, PlasmaGetsAPictureOfItsOwnForAnOutputSplitIntoMonitors) {
    if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        GTEST_SKIP() << "xrandr is not installed";
    testsupport::Xvfb xvfb(QSize(1280, 1024));
    ASSERT_FALSE(xvfb.display().isEmpty()) << "Xvfb did not start";
    testsupport::ScopedEnv display("DISPLAY", xvfb.display().toLatin1());
    const std::vector<QRect> halves{QRect(0, 0, 640, 1024), QRect(640, 0, 640, 1024)};
    for (int i = 0; i < 2; ++i) {
        QProcess xrandr;
        xrandr.start(QStringLiteral("xrandr"),
                     {QStringLiteral("--setmonitor"), QStringLiteral("HALF-%1").arg(i + 1),
                      QStringLiteral("640/160x1024/256+%1+0").arg(halves[i].x()),
                      i == 0 ? QStringLiteral("screen") : QStringLiteral("none")});
        ASSERT_TRUE(xrandr.waitForFinished(60000) && xrandr.exitCode() == 0);
    }
    std::vector<MonitorPicture> pictures;
    for (int i = 0; i < 2; ++i)
        pictures.push_back(
            {QStringLiteral("HALF-%1").arg(i + 1), halves[i],
             testsupport::SavePicture(
                 QStringLiteral("half %1.png").arg(i + 1),
                 testsupport::BlockPicture(halves[i].size()).mirrored(i == 1, false))});
    const auto plasma = Start({QStringLiteral("--plasma"), QStringLiteral("answer")});
    KdeWallpaper desktop(kDesktopBusTimeoutMs, true);
    ASSERT_TRUE(desktop.SetMonitorWallpapers(pictures).Ok());
    const WallpaperStatus status = desktop.ApplyChanges();
    EXPECT_TRUE(status.Ok()) << status.reason.toStdString();

    ASSERT_EQ(plasma->Calls().size(), 1);
    const QString script = plasma->Calls().front().last();
    const QRegularExpressionMatch entry =
        QRegularExpression(QStringLiteral("\\[0, 0, 1280, 1024, \"([^\"]+)\"\\]")).match(script);
    ASSERT_TRUE(entry.hasMatch()) << script.toStdString();
    // The literal's \\uXXXX escapes, undone.
    QString url = entry.captured(1);
    for (qsizetype at = url.indexOf(QStringLiteral("\\u")); at >= 0;
         at = url.indexOf(QStringLiteral("\\u"), at + 1))
        url.replace(at, 6, QChar(char16_t(url.mid(at + 2, 4).toUInt(nullptr, 16))));
    const QImage output(QUrl(url).toLocalFile());
    ASSERT_EQ(output.size(), QSize(1280, 1024)) << entry.captured(1).toStdString();
    for (const MonitorPicture& picture : pictures) {
        QString why;
        EXPECT_TRUE(
            testsupport::ShowsStretched(output.copy(picture.geometry), QImage(picture.path), &why))
            << picture.monitor.toStdString() << ": " << why.toStdString();
    }
}

TEST_F(DesktopBusTest, XfconfSetsEveryBackdropAndStretchesIt) {
    const auto xfconf =
        Start(QStringList{QStringLiteral("--xfconf"), QStringLiteral("answer")} + XfceBackdrops());
    XfceWallpaper desktop;
    ASSERT_TRUE(desktop.SetWallpaper(m_picture).Ok());
    const WallpaperStatus status = desktop.ApplyChanges();
    // With no X display there is neither an xfdesktop window nor a root window to show the
    // picture: the step says it cannot tell.
    EXPECT_TRUE(status.Uncertain()) << status.reason.toStdString();
    EXPECT_TRUE(status.reason.startsWith(QStringLiteral(
        "xfce4-desktop's backdrops name the picture, but no xfdesktop window draws the desktop, "
        "and the X root window cannot show it either: No X display")))
        << status.reason.toStdString();
    const QList<QStringList> calls = xfconf->Calls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), (QStringList{"org.xfce.Xfconf", "/org/xfce/Xfconf", "GetAllProperties",
                                          "s:xfce4-desktop", "s:/backdrop"}));
    // What the service holds now, read back through it.
    const QString picture = QStringLiteral(": %1.").arg(m_picture);
    EXPECT_EQ(desktop.DumpState(),
              (QStringList{kBackdrop + "monitorVirtual1/workspace0/image-style: 3.",
                           kBackdrop + "monitorVirtual1/workspace0/last-image" + picture,
                           kBackdrop + "monitorVirtual1/workspace1/image-style: 3.",
                           kBackdrop + "monitorVirtual1/workspace1/last-image" + picture,
                           kBackdrop + "monitorVirtual2/workspace0/image-style: 3.",
                           kBackdrop + "monitorVirtual2/workspace0/last-image" + picture}));
    // xfdesktop reads image-style as an integer and last-image as a string.
    for (const QStringList& call : calls.mid(1)) {
        ASSERT_EQ(call.value(2), QStringLiteral("SetProperty")) << call.join(u' ').toStdString();
        EXPECT_EQ(call.value(5), call.value(4).endsWith(u"/image-style") ? QStringLiteral("i:3")
                                                                         : "s:" + m_picture);
    }
}

TEST_F(DesktopBusTest, XfconfRefusingOneBackdropLeavesEveryBackdropAsItWas) {
    const QString locked = kBackdrop + "monitorVirtual2/workspace0/last-image";
    const auto xfconf = Start(QStringList{QStringLiteral("--xfconf"), QStringLiteral("answer"),
                                          QStringLiteral("--locked"), locked} +
                              XfceBackdrops());
    XfceWallpaper desktop;
    const QStringList before = desktop.DumpState();
    ASSERT_EQ(before.size(), 4);
    ASSERT_TRUE(desktop.SetWallpaper(m_picture).Ok());
    const WallpaperStatus status = desktop.ApplyChanges();
    EXPECT_FALSE(status.Ok());
    EXPECT_TRUE(status.reason.startsWith(locked + " org.xfce.Xfconf.Error.PermissionDenied: "))
        << status.reason.toStdString();
    EXPECT_EQ(desktop.DumpState(), before);
}

// Each service's ways of saying no: the step fails at once with the service's own words.
TEST_F(DesktopBusTest, RefusalsFailTheStepWithTheServicesError) {
    struct Case {
        const char* name;
        QStringList services; // nothing: no stand-in on the bus
        bool xfce;
        QString error;
    } const cases[] = {
        {"script error",
         {"--plasma", "fail"},
         false,
         "org.freedesktop.DBus.Error.Failed: Error: ReferenceError"},
        {"no scripting",
         {"--plasma", "no-scripting"},
         false,
         "org.freedesktop.DBus.Error.UnknownMethod: No such method 'evaluateScript'"},
        {"no plasmashell", {}, false, "org.freedesktop.DBus.Error.ServiceUnknown: "},
        {"no xfconfd", {}, true, "org.freedesktop.DBus.Error.ServiceUnknown: "},
        // A fresh account's backdrops are made per monitor: with no X display to name them,
        // none is.
        {"no backdrop yet and no display",
         {"--xfconf", "answer", "--property", "/desktop-icons/style=i:2"},
         true,
         "xfce4-desktop has no backdrop yet, and the monitors to make them for cannot be found: "
         "No X display"},
    };
    for (const Case& c : cases) {
        const auto services = c.services.isEmpty() ? nullptr : Start(c.services);
        std::unique_ptr<DesktopWallpaper> desktop;
        if (c.xfce)
            desktop = std::make_unique<XfceWallpaper>();
        else
            desktop = std::make_unique<KdeWallpaper>();
        ASSERT_TRUE(desktop->SetWallpaper(m_picture).Ok());
        const WallpaperStatus status = desktop->ApplyChanges();
        EXPECT_FALSE(status.Ok()) << c.name;
        // The bus's own answer, at once: no time-out was waited for.
        EXPECT_TRUE(status.reason.startsWith(c.error))
            << c.name << ": " << status.reason.toStdString();
        if (services && c.xfce) {
            EXPECT_FALSE(services->Members().contains(QStringLiteral("SetProperty"))) << c.name;
        }
    }
}

// A service that never answers costs one time-out per step: the first call waits for it, the
// later ones of the same step fail at once.
TEST_F(DesktopBusTest, SilentServicesCostOneTimeOutAndAreNotAskedAgain) {
    const auto services = Start({QStringLiteral("--plasma"), QStringLiteral("silent"),
                                 QStringLiteral("--xfconf"), QStringLiteral("silent")});
    for (const bool xfce : {false, true}) {
        std::unique_ptr<DesktopWallpaper> desktop;
        if (xfce)
            desktop = std::make_unique<XfceWallpaper>(kShortTimeOutMs);
        else
            desktop = std::make_unique<KdeWallpaper>(kShortTimeOutMs);
        ASSERT_TRUE(desktop->SetWallpaper(m_picture).Ok());
        const QStringList dump = desktop->DumpState();
        const WallpaperStatus first = desktop->ApplyChanges();
        const WallpaperStatus second = desktop->ApplyChanges();
        EXPECT_FALSE(first.Ok());
        EXPECT_FALSE(second.Ok());
        // Plasma may still run the script it was sent; xfconfd was only asked what it holds,
        // and was handed nothing.
        EXPECT_EQ(first.Uncertain(), !xfce) << first.reason.toStdString();
        EXPECT_TRUE(second.reason.contains(QStringLiteral("not asked again")))
            << second.reason.toStdString();
        if (xfce) {
            EXPECT_EQ(dump, QStringList{"xfce4-desktop: org.freedesktop.DBus.Error.NoReply: "
                                        "org.xfce.Xfconf did not answer GetAllProperties within "
                                        "1 s."});
        } else {
            EXPECT_EQ(first.reason, QStringLiteral("org.freedesktop.DBus.Error.NoReply: "
                                                   "org.kde.plasmashell did not answer "
                                                   "evaluateScript within 1 s."));
        }
    }
    // One call each: one time-out each.
    EXPECT_EQ(services->Members(),
              (QStringList{QStringLiteral("evaluateScript"), QStringLiteral("GetAllProperties")}));
}

// xfconfd that takes a write but does not answer it may still carry it out: the step cannot
// tell, and costs one time-out.
TEST_F(DesktopBusTest, XfconfWriteLeftUnansweredCannotTell) {
    QStringList options{QStringLiteral("--xfconf"), QStringLiteral("silent-writes")};
    options << XfceBackdrops();
    const auto services = Start(options);
    XfceWallpaper desktop(kShortTimeOutMs);
    ASSERT_TRUE(desktop.SetWallpaper(m_picture).Ok());
    const WallpaperStatus status = desktop.ApplyChanges();
    EXPECT_TRUE(status.Uncertain()) << status.reason.toStdString();
    EXPECT_TRUE(status.reason.contains(QStringLiteral("did not answer SetProperty within 1 s")))
        << status.reason.toStdString();
    // The write left unanswered is the last one asked: one time-out.
    EXPECT_EQ(services->Members().count(QStringLiteral("SetProperty")), 1)
        << services->Members().join(u' ').toStdString();
}

// Each step opens its own connection on the bus that is there then: a bus that was missing or
// has been restarted since an earlier step is found.
TEST_F(DesktopBusTest, EachStepFindsTheBusThatIsThereNow) {
    {
        testsupport::ScopedEnv none("DBUS_SESSION_BUS_ADDRESS",
                                    "unix:path=" + QDir::homePath().toUtf8() + "/no-bus");
        KdeWallpaper desktop;
        ASSERT_TRUE(desktop.SetWallpaper(m_picture).Ok());
        const WallpaperStatus status = desktop.ApplyChanges();
        EXPECT_FALSE(status.Ok());
        EXPECT_TRUE(status.reason.contains(QStringLiteral("No D-Bus session bus")))
            << status.reason.toStdString();
    }
    for (int restart = 0; restart < 2; ++restart) {
        testsupport::SessionBus bus;
        ASSERT_FALSE(bus.address().isEmpty());
        const auto plasma = Start({QStringLiteral("--plasma"), QStringLiteral("answer")});
        KdeWallpaper desktop;
        ASSERT_TRUE(desktop.SetWallpaper(m_picture).Ok());
        const WallpaperStatus status = desktop.ApplyChanges();
        EXPECT_TRUE(status.Ok()) << restart << ": " << status.reason.toStdString();
        EXPECT_EQ(plasma->Members(), QStringList{QStringLiteral("evaluateScript")});
    }
}

} // namespace
