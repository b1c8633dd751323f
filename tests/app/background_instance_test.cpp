// vantrel-orbilune /s as a user runs it: real processes in a temporary home, without a display
// or on Xvfb. Every wait is for a sign from the process (its line on stderr, its log, a file,
// a request to a local server), bounded by a time-out in seconds.

#include "app/stand_in_logind.h"
#include "platform/named_lock.h"
#include "settings/diagnostic_log.h"
#include "support/http_server.h"
#include "support/on_xvfb.h"
#include "support/qt_printers.h"
#include "support/session_bus.h"
#include "support/temp_home.h"
#include "support/test_maps.h"
#include "support/updater_process.h"
#include "support/user_files.h"
#include "support/wait_until.h"
#include "support/x_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

// An upper bound for a process to start and render: renders run at below-normal priority, and
// the thread-checking build runs them many times slower.
constexpr int kStartSeconds = 120;
// The screen of the tests on Xvfb: small, so that renders are quick.
constexpr QSize kXScreen(640, 400);
constexpr char kGeoTarget[] = "/api/get.html?position=true";

using testsupport::CurrentImagePath;
using testsupport::WaitUntil;

QString HivePath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry";
}

// The diagnostic log's messages without their time stamps.
QStringList LogMessages() {
    return testsupport::StampedLogMessages(GetLogFilePath());
}

// How many renders the log says have ended.
qsizetype RendersEnded() {
    return LogMessages().count(QStringLiteral("VOLOGIC_RotateImage Exited."));
}

// The maps a render starts from: small test maps, or the day and night images that ship
// beside the program.
enum class Maps { Small, Shipped };

void WriteHive(const QByteArray& values, Maps maps = Maps::Small) {
    QByteArray paths;
    if (maps == Maps::Small) {
        const QString folder = QDir::homePath() + "/maps";
        QDir().mkpath(folder);
        testsupport::WriteDayAndNightMaps(folder);
        paths = "\"SrcImgPath\"=\"" + folder.toUtf8() + "/day.png\"\n\"Src2ImgPath\"=\"" +
                folder.toUtf8() + "/night.png\"\n";
    }
    testsupport::WriteFile(HivePath(),
                           "[Software\\Vantrel\\Vantrel Orbilune]\n\"MajorVer\"=dword:00000002\n"
                           "\"DrawClouds\"=dword:00000000\n\"AutoBM2\"=dword:00000000\n" +
                               paths + values);
}

// vantrel-orbilune /s without a display, or with the environment given. Its stderr goes to a
// file, which nothing has to drain while the test waits.
class Updater : public testsupport::UpdaterProcess {
public:
    explicit Updater(const std::map<QString, QString>& environment = {})
        : UpdaterProcess(QStringLiteral(MAIN_PROGRAM_PATH), environment) {
        EXPECT_TRUE(Started());
    }

    // The line the updater writes once SIGTERM is handled and its first render attempt is
    // made; empty when none came.
    QString WaitUntilRunning() {
        const QString said = WaitForLine(QRegularExpression(
            QStringLiteral("^vantrel-orbilune: (updating|renders are disabled) ")));
        EXPECT_FALSE(said.isEmpty()) << "the updater never said it runs: " << Stderr();
        return said;
    }

    // The first whole line on stderr that matches; empty when none came before the updater
    // ended or the time-out.
    QString WaitForLine(const QRegularExpression& pattern) {
        QString said;
        WaitUntil(
            [&] {
                const QString text = StderrText();
                for (const QString& line : text.split(u'\n')) {
                    if (pattern.match(line).hasMatch() && text.contains(line + u'\n')) {
                        said = line;
                        break;
                    }
                }
                return !said.isEmpty() || Process().state() == QProcess::NotRunning;
            },
            kStartSeconds);
        return said;
    }

    // Every line on stderr so far.
    QStringList Lines() const { return StderrText().split(u'\n', Qt::SkipEmptyParts); }

    bool IsRunning() const { return Process().state() == QProcess::Running; }

    void Signal(int signalNumber) { ::kill(pid_t(Process().processId()), signalNumber); }

    // SIGTERM, and the orderly close it asks for.
    void Terminate() {
        Signal(SIGTERM);
        WaitForOrderlyEnd();
    }
    // The end of an orderly close: exit status 0.
    void WaitForOrderlyEnd() {
        ASSERT_TRUE(Process().waitForFinished(kStartSeconds * 1000))
            << "still running after SIGTERM";
        EXPECT_EQ(Process().exitStatus(), QProcess::NormalExit) << Stderr();
        EXPECT_EQ(Process().exitCode(), 0) << Stderr();
    }

    // Whether the updater ended, with status 0, within `seconds`.
    bool WaitForEnd(int seconds) {
        return Process().waitForFinished(seconds * 1000) &&
               Process().exitStatus() == QProcess::NormalExit && Process().exitCode() == 0;
    }

private:
    std::string Stderr() const { return "its stderr:\n" + StderrText().toStdString(); }
};

TEST(BackgroundInstance, RendersAtOnceAndClosesTheOrderlyWayOnSigterm) {
    WriteHive("", Maps::Shipped);
    Updater updater;
    ASSERT_TRUE(WaitUntil([] { return QFileInfo::exists(CurrentImagePath()); }, kStartSeconds));
    EXPECT_FALSE(QImage(CurrentImagePath()).isNull());
    // The settings were written back at start: every value exists.
    EXPECT_TRUE(testsupport::ReadFile(HivePath()).contains("\"MinorVer\"=dword:00000016"));
    const QByteArray hiveAfterStart = testsupport::ReadFile(HivePath());

    updater.Terminate();
    EXPECT_EQ(testsupport::ReadFile(HivePath()), hiveAfterStart) << "closing writes nothing";
}

TEST(BackgroundInstance, ASigtermDuringARenderWaitsForIt) {
    // The render asks for the position and cannot go on until the answer is let go.
    testsupport::HttpTestServer geo;
    geo.Serve(kGeoTarget, testsupport::HttpTestServer::Route::HeldBody(""));
    WriteHive("\"EnableLog\"=dword:00000001\n\"GeoLocate\"=dword:00000001\n");
    Updater updater({{"VANTREL_ORBILUNE_GEO_URL", geo.Base()}});
    ASSERT_TRUE(WaitUntil([&] { return geo.RequestCount(kGeoTarget) == 1; }, kStartSeconds))
        << "the render never asked for the position";
    const QStringList before = LogMessages();
    ASSERT_TRUE(before.contains("VOLOGIC_RotateImage Entered."));
    ASSERT_FALSE(before.contains("VOLOGIC_RotateImage Exited."));

    updater.Signal(SIGTERM);
    // The answer is let go only once the updater has taken the signal: the render still runs.
    ASSERT_FALSE(
        updater
            .WaitForLine(QRegularExpression("^vantrel-orbilune: closing once the render in "
                                            "progress ends$"))
            .isEmpty())
        << updater.StderrText().toStdString();
    EXPECT_TRUE(updater.IsRunning());
    EXPECT_FALSE(LogMessages().contains("VOLOGIC_RotateImage Exited."));
    geo.Release();
    updater.WaitForOrderlyEnd();
    EXPECT_TRUE(LogMessages().contains("VOLOGIC_RotateImage Exited.")) << "the render was cut off";
    EXPECT_FALSE(QImage(CurrentImagePath()).isNull());
}

// The session's end (SIGHUP) and Ctrl+C (SIGINT) close the updater the orderly way, as SIGTERM
// does, after the render at start.
TEST(BackgroundInstance, ClosesTheOrderlyWayOnSighupAndSigint) {
    for (const int signalNumber : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signalNumber));
        QFile::remove(GetLogFilePath());
        WriteHive("\"EnableLog\"=dword:00000001\n");
        Updater updater;
        updater.WaitUntilRunning();
        updater.Signal(signalNumber);
        updater.WaitForOrderlyEnd();
        EXPECT_TRUE(LogMessages().contains("VOLOGIC_RotateImage Exited."))
            << "the render at start was cut off";
    }
}

// Waking from a suspend renders at once: logind says so on the system bus, here a private one
// with a stand-in logind.
TEST(BackgroundInstance, RendersOnTheWakeFromASuspend) {
    testsupport::EnsureGuiApplication();
    testsupport::SessionBus systemBus(testsupport::BusRole::System);
    ASSERT_FALSE(systemBus.address().isEmpty()) << "dbus-daemon did not start";
    testsupport::StandInLogind logind(systemBus.address());
    ASSERT_TRUE(logind.Ready());
    WriteHive("\"EnableLog\"=dword:00000001\n");
    Updater updater; // on the private system bus, which names it
    updater.WaitUntilRunning();
    // The updater listens from before its first line, and its first render has ended.
    ASSERT_TRUE(WaitUntil([] { return RendersEnded() == 1; }, kStartSeconds));

    logind.PrepareForSleep(true);
    logind.PrepareForSleep(false);
    EXPECT_TRUE(WaitUntil([] { return RendersEnded() == 2; }, kStartSeconds))
        << "no render after the wake";
    updater.Terminate();
    EXPECT_EQ(RendersEnded(), 2) << "a render for going to sleep too";
}

TEST(BackgroundInstance, AStoppedHolderOfTheWallpaperLockKeepsNoUpdaterFromEnding) {
    // Another updater stopped (SIGSTOP) just after taking the wallpaper lock keeps it.
    const QString folder =
        qEnvironmentVariable("XDG_DATA_HOME") + "/Vantrel Software/Orbilune/Wallpapers";
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcess holder;
    holder.start("sh", {"-c", "exec 9>\"$0\" && flock -x 9 && echo held && exec sleep 600",
                        folder + "/.lock"});
    ASSERT_TRUE(holder.waitForReadyRead(kStartSeconds * 1000)) << "the holder never took the lock";
    ::kill(pid_t(holder.processId()), SIGSTOP);

    WriteHive("\"EnableLog\"=dword:00000001\n");
    Updater updater;
    updater.WaitUntilRunning();
    // The picture is drawn; the wallpaper step waits for the lock.
    ASSERT_TRUE(WaitUntil([] { return QFileInfo::exists(CurrentImagePath()); }, kStartSeconds));
    EXPECT_FALSE(LogMessages().contains("VOLOGIC_RotateImage Exited."));

    // A SIGTERM ends it within seconds all the same: the step is given up, and said.
    updater.Signal(SIGTERM);
    EXPECT_TRUE(updater.WaitForEnd(5)) << "still running 5 s after SIGTERM";
    EXPECT_TRUE(LogMessages().contains("The wallpaper step was given up: the program is closing."))
        << LogMessages().join('\n').toStdString();
    EXPECT_FALSE(QImage(CurrentImagePath()).isNull());
    holder.kill();
    holder.waitForFinished();
}

TEST(BackgroundInstance, ADataFolderThatCannotBeMadeIsSaidAtStart) {
    WriteHive("");
    // The data folder would lie below a file: it cannot be made, even by root.
    const QString blocker = QDir::homePath() + "/not-a-folder";
    testsupport::WriteFile(blocker, "");
    Updater updater({{"XDG_DATA_HOME", blocker + "/share"}});
    const QString said = updater.WaitForLine(QRegularExpression("^vantrel-orbilune: No picture"));
    EXPECT_EQ(said, "vantrel-orbilune: No picture can be made: the folder " + blocker +
                        "/share/Vantrel Software/Orbilune cannot be made. It is tried again "
                        "every 15 minutes.")
        << updater.StderrText().toStdString();
    EXPECT_TRUE(updater.IsRunning()) << "it keeps trying";
    updater.Terminate();
}

struct StartCase {
    const char* values; // in the settings file
    const char* line;   // what the updater says, as a regular expression
    bool rendersAtStart;
};

TEST(BackgroundInstance, SaysWhatItDoesAndRendersAtStartOnlyWhenAllowed) {
    const StartCase cases[] = {
        {"",
         "^vantrel-orbilune: updating .*/Vantrel Orbilune Current Image\\.bmp every 15 minutes "
         "\\(no display: the wallpaper is not set\\)$",
         true},
        {"\"UpdateFreqMins\"=dword:00000001\n\"NoBootUpdate\"=dword:00000001\n",
         "^vantrel-orbilune: updating .*\\.bmp every 1 minute \\(no display", false},
        {"\"UpdateFreqMins\"=dword:00000002\n\"Disabled\"=dword:00000001\n",
         "^vantrel-orbilune: renders are disabled \\(Disabled=1\\); the settings are read again "
         "every 2 minutes$",
         false},
        {"\"UpdateFreqMins\"=dword:00000001\n\"Disabled\"=dword:00000001\n",
         "^vantrel-orbilune: renders are disabled .* every 1 minute$", false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.values);
        QFile::remove(GetLogFilePath());
        QFile::remove(CurrentImagePath());
        WriteHive(QByteArray("\"EnableLog\"=dword:00000001\n") + c.values);
        Updater updater;
        const QString line = updater.WaitUntilRunning();
        EXPECT_TRUE(QRegularExpression(c.line).match(line).hasMatch()) << line.toStdString();
        // A render that started is waited for: after the close its end is in the log.
        updater.Terminate();
        EXPECT_EQ(LogMessages().contains("VOLOGIC_RotateImage Exited."), c.rendersAtStart);
        EXPECT_EQ(QFileInfo::exists(CurrentImagePath()), c.rendersAtStart);
    }
}

// Under a German locale (LANG=de_DE.UTF-8, LANGUAGE=de) the updater says what it does in
// German; the C locale keeps the English lines the other tests read.
TEST(BackgroundInstance, SaysWhatItDoesInTheUsersLanguage) {
    WriteHive("\"NoBootUpdate\"=dword:00000001\n");
    Updater updater({{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}});
    const QString line = updater.WaitForLine(QRegularExpression(
        QStringLiteral("^vantrel-orbilune: aktualisiere .*\\.bmp alle 15 Minuten \\(kein "
                       "Bildschirm: das Hintergrundbild wird nicht gesetzt\\)$")));
    EXPECT_FALSE(line.isEmpty()) << updater.StderrText().toStdString();
    updater.Terminate();
}

// The settings file with one line changed, as an editor writes it: in place, or as a new file
// renamed over the old one (as every save of the programs does).
enum class Edit { InPlace, Renamed };
void EditHive(const QByteArray& from, const QByteArray& to, Edit edit) {
    QByteArray text = testsupport::ReadFile(HivePath());
    ASSERT_TRUE(text.contains(from)) << text.toStdString();
    text.replace(from, to);
    if (edit == Edit::InPlace) {
        testsupport::WriteFile(HivePath(), text);
        return;
    }
    const QString fresh = HivePath() + QStringLiteral(".new");
    testsupport::WriteFile(fresh, text);
    ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(HivePath())), 0);
}

// The settings a settings window's OK saves reach the running updater at once: a layer renders
// within seconds, a shorter period takes effect one new period after the last render instead of
// at the next start. The waits are upper bounds; the signs are the updater's lines and the
// renders in its log.
TEST(BackgroundInstance, FollowsTheSettingsFileAsItChanges) {
    WriteHive("\"EnableLog\"=dword:00000001\n\"UpdateFreqMins\"=dword:000005a0\n");
    Updater updater;
    ASSERT_TRUE(updater.WaitUntilRunning().endsWith("every 1440 minutes (no display: the "
                                                    "wallpaper is not set)"));
    ASSERT_TRUE(WaitUntil([] { return RendersEnded() == 1; }, kStartSeconds));

    // A layer: a render at once.
    EditHive("\"DrawLocations\"=dword:00000000", "\"DrawLocations\"=dword:00000001", Edit::Renamed);
    EXPECT_FALSE(updater
                     .WaitForLine(QRegularExpression("^vantrel-orbilune: the settings changed "
                                                     "\\(DrawLocations\\)$"))
                     .isEmpty())
        << updater.StderrText().toStdString();
    EXPECT_TRUE(WaitUntil([] { return RendersEnded() == 2; }, kStartSeconds));

    // Only the period, edited by hand: no render at once, the next one a minute after the last.
    EditHive("\"UpdateFreqMins\"=dword:000005a0", "\"UpdateFreqMins\"=dword:00000001",
             Edit::InPlace);
    EXPECT_FALSE(updater.WaitForLine(QRegularExpression("every 1 minute \\(no display")).isEmpty())
        << updater.StderrText().toStdString();
    EXPECT_EQ(RendersEnded(), 2);
    EXPECT_TRUE(WaitUntil([] { return RendersEnded() == 3; }, kStartSeconds))
        << "no render a minute after the period became one minute";
    updater.Terminate();
}

// Without a Wayland connection of its own the updater renders at the compositor's primary
// output's size, not at the 800 x 800 of Qt's made-up offscreen screen. Hyprland is not
// packaged for Debian 12: a stand-in hyprctl answers as Hyprland's does.
TEST(BackgroundInstance, OffscreenRendersAtTheCompositorsOutputSize) {
    const QString tools = QDir::homePath() + "/stand-ins";
    testsupport::WriteFile(tools + "/hyprctl", R"(#!/bin/sh
[ "$*" = "monitors -j" ] || exit 3
echo '[{"name": "DP-1", "width": 1920, "height": 1080, "focused": false, "scale": 1.0},
       {"name": "HDMI-A-1", "width": 300, "height": 200, "focused": true, "scale": 1.0}]'
)");
    QFile::setPermissions(tools + "/hyprctl", QFile::ReadOwner | QFile::ExeOwner);
    WriteHive("\"EnableLog\"=dword:00000001\n");
    Updater updater({{"HYPRLAND_INSTANCE_SIGNATURE", "stand-in"},
                     {"WAYLAND_DISPLAY", "wayland-nowhere"},
                     {"PATH", tools + ":" + qEnvironmentVariable("PATH")}});
    ASSERT_TRUE(WaitUntil([] { return LogMessages().contains("VOLOGIC_RotateImage Exited."); },
                          kStartSeconds));
    updater.Terminate();
    EXPECT_EQ(QImage(CurrentImagePath()).size(), QSize(300, 200));
}

TEST(BackgroundInstance, TwoInstancesRunSideBySide) {
    WriteHive("\"EnableLog\"=dword:00000001\n");
    Updater first, second;
    ASSERT_TRUE(WaitUntil([] { return LogMessages().count("VOLOGIC_RotateImage Exited.") == 2; },
                          kStartSeconds))
        << "both render at start";
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    first.Terminate();
    second.Terminate();
    EXPECT_FALSE(QImage(CurrentImagePath()).isNull());
}

// Displays that Qt's platform plugins cannot start on: no display named, a Wayland display
// where no compositor listens, a plugin asked for that Qt does not have, and Wayland asked for
// where none runs (its plugin looked for in a plugin folder of the test's own as well).
struct NoDisplayCase {
    std::map<QString, QString> environment;
    const char* why; // the reason the programs give, as a regular expression
};

std::vector<NoDisplayCase> NoDisplayCases() {
    const QString emptyPlugins = QDir::homePath() + QStringLiteral("/no-plugins");
    QDir().mkpath(emptyPlugins + QStringLiteral("/platforms"));
    return {
        {{}, "neither WAYLAND_DISPLAY nor DISPLAY names a display"},
        {{{"WAYLAND_DISPLAY", "wayland-nowhere"}},
         "no Wayland compositor listens at WAYLAND_DISPLAY=\"wayland-nowhere\""},
        {{{"QT_QPA_PLATFORM", "no-such-plugin"}},
         "QT_QPA_PLATFORM=no-such-plugin cannot be used: Qt has no \"no-such-plugin\" platform "
         "plugin"},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"QT_PLUGIN_PATH", emptyPlugins}},
         "QT_QPA_PLATFORM=wayland cannot be used: (Qt has no \"wayland\" platform plugin|no "
         "Wayland compositor is named)"},
    };
}

TEST(BackgroundInstance, WithoutSlashSAndWithoutADisplayTheSettingsWindowSaysSo) {
    const QStringList argumentCases[] = {{}, {"/S"}, {"/s", "x"}};
    for (const NoDisplayCase& c : NoDisplayCases()) {
        for (const QStringList& args : argumentCases) {
            SCOPED_TRACE(c.why);
            QProcess window;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                env.remove(name);
            for (const auto& [name, value] : c.environment)
                env.insert(name, value);
            window.setProcessEnvironment(env);
            window.start(QStringLiteral(MAIN_PROGRAM_PATH), args);
            ASSERT_TRUE(window.waitForFinished(kStartSeconds * 1000));
            EXPECT_EQ(window.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(window.exitCode(), 1);
            const QString said = QString::fromUtf8(window.readAllStandardError());
            EXPECT_TRUE(said.contains("there is no display to show the settings window on"));
            EXPECT_TRUE(QRegularExpression(c.why).match(said).hasMatch()) << said.toStdString();
        }
    }
}

// Where Qt could not start, the updater runs on its offscreen platform, renders, and says why.
TEST(BackgroundInstance, FallsBackToOffscreenWhereQtCannotStartAndSaysWhy) {
    WriteHive("\"EnableLog\"=dword:00000001\n");
    for (const NoDisplayCase& c : NoDisplayCases()) {
        SCOPED_TRACE(c.why);
        QFile::remove(GetLogFilePath());
        Updater updater(c.environment);
        ASSERT_TRUE(WaitUntil([] { return LogMessages().contains("VOLOGIC_RotateImage Exited."); },
                              kStartSeconds))
            << updater.StderrText().toStdString();
        updater.Terminate();
        const QString said = updater.StderrText();
        if (c.environment.empty()) {
            EXPECT_FALSE(said.contains("instead")) << "offscreen is the first choice without a "
                                                      "display: "
                                                   << said.toStdString();
            continue;
        }
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^vantrel-orbilune: ") + c.why +
                                           ".*; running on Qt's \"offscreen\" platform instead\\.$",
                                       QRegularExpression::MultilineOption)
                        .match(said)
                        .hasMatch())
            << said.toStdString();
    }
}

TEST(ScreenSaverLock, ExistsExactlyWhileHeld) {
    const QString name = "Vantrel Orbilune Screensaver Mutex";
    EXPECT_FALSE(platform::NamedLockExists(name));
    {
        platform::NamedLock lock(name);
        ASSERT_TRUE(lock.isHeld());
        EXPECT_TRUE(platform::NamedLockExists(name));
        EXPECT_FALSE(platform::NamedLock(name).isHeld()) << "one holder at a time";
    }
    EXPECT_FALSE(platform::NamedLockExists(name));
}

} // namespace

namespace {

class BackgroundInstanceOnX : public testsupport::OnXvfb {
protected:
    BackgroundInstanceOnX() : OnXvfb(kXScreen) {}
};

// Monitors made with xrandr --setmonitor.
class BackgroundInstanceOnXrandr : public testsupport::OnXvfb {
protected:
    BackgroundInstanceOnXrandr() : OnXvfb(kXScreen, {QStringLiteral("xrandr")}) {}
};

// On a real X server: the updater renders at the screen's size and the root window shows it.
TEST_F(BackgroundInstanceOnX, TheRootWindowShowsTheCurrentImage) {
    WriteHive("\"EnableLog\"=dword:00000001\n");
    Updater updater({{"DISPLAY", display()}, {"QT_QPA_PLATFORM", "xcb"}});
    // The wallpaper is set before the render's end is logged.
    ASSERT_TRUE(WaitUntil([] { return LogMessages().contains("VOLOGIC_RotateImage Exited."); },
                          kStartSeconds));
    const testsupport::RootReadBack root = testsupport::ReadRoot(display());
    const QImage current(CurrentImagePath());
    ASSERT_EQ(current.size(), kXScreen);
    ASSERT_NE(root.rootPmap, 0u) << "no wallpaper published on the root window";
    EXPECT_EQ(root.window, current.convertToFormat(QImage::Format_RGB32));
    updater.Terminate();
}

// Where no way shows the picture, the updater says so on stderr, naming the desktop it found:
// here a Wayland session of a desktop it does not know, whose X server is not what the screen
// shows.
TEST_F(BackgroundInstanceOnX, SaysOnceWhenNoWayShowsThePicture) {
    WriteHive("\"EnableLog\"=dword:00000001\n");
    Updater updater({{"DISPLAY", display()},
                     {"QT_QPA_PLATFORM", "xcb"},
                     {"WAYLAND_DISPLAY", "vantrel-test-no-compositor"},
                     {"XDG_CURRENT_DESKTOP", "Deepin"},
                     {"XDG_SESSION_DESKTOP", ""},
                     {"DESKTOP_SESSION", ""}});
    const QString line = updater.WaitForLine(
        QRegularExpression(QStringLiteral("^vantrel-orbilune: The wallpaper could not be set")));
    EXPECT_TRUE(line.contains(QStringLiteral("(Deepin)"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("\"Other desktops\""))) << line.toStdString();
    EXPECT_TRUE(LogMessages().contains(line.mid(int(strlen("vantrel-orbilune: ")))));
    // The root window was left alone: nothing published.
    EXPECT_EQ(testsupport::ReadRoot(display()).rootPmap, 0u);
    updater.Terminate();
    EXPECT_EQ(updater.Lines().filter(QStringLiteral("could not be set")).size(), 1);
}

// xrandr with `arguments` on the test's X server: true when it took them.
bool Xrandr(const QString& display, const QStringList& arguments) {
    QProcess xrandr;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    xrandr.setProcessEnvironment(env);
    xrandr.start(QStringLiteral("xrandr"), arguments);
    return xrandr.waitForFinished(kStartSeconds * 1000) &&
           xrandr.exitStatus() == QProcess::NormalExit && xrandr.exitCode() == 0;
}

// xrandr's --setmonitor on the test's X server: true when it took it.
bool SetMonitor(const QString& display, const QStringList& arguments) {
    return Xrandr(display, QStringList{"--setmonitor"} + arguments);
}

// Monitors plugged in while the updater runs bring a render within seconds, and each monitor
// gets its own whole Earth at its own size: the root window shows each at its place.
TEST_F(BackgroundInstanceOnXrandr, AMonitorPluggedInRendersAtOnceEachMonitorItsOwnEarth) {
    WriteHive("\"EnableLog\"=dword:00000001\n");
    Updater updater({{"DISPLAY", display()}, {"QT_QPA_PLATFORM", "xcb"}});
    const auto renders = [] { return LogMessages().count("VOLOGIC_RotateImage Exited."); };
    ASSERT_TRUE(WaitUntil([&] { return renders() == 1; }, kStartSeconds));
    EXPECT_EQ(QImage(CurrentImagePath()).size(), kXScreen);

    // The screen becomes a 4:3 monitor and a wide one beside it, lower down.
    ASSERT_TRUE(SetMonitor(display(), {"LEFT-1", "400/100x300/75+0+0", "screen"}));
    ASSERT_TRUE(SetMonitor(display(), {"RIGHT-1", "240/60x120/30+400+200", "none"}));
    ASSERT_TRUE(WaitUntil(
        [&] { return renders() >= 2 && QImage(CurrentImagePath()).size() == QSize(400, 300); },
        kStartSeconds))
        << "no render for the new monitors";
    const QString right = QFileInfo(CurrentImagePath()).path() +
                          QStringLiteral("/Vantrel Orbilune Current Image RIGHT-1.bmp");
    const QImage left(CurrentImagePath()), second(right);
    ASSERT_EQ(second.size(), QSize(240, 120));
    // Wait for the wallpaper step of that render: the root window shows both pictures.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage root = testsupport::ReadRoot(display()).window;
            return root.copy(0, 0, 400, 300) == left.convertToFormat(QImage::Format_RGB32) &&
                   root.copy(400, 200, 240, 120) == second.convertToFormat(QImage::Format_RGB32);
        },
        kStartSeconds))
        << "the root window does not show each monitor's picture at its place";
    updater.Terminate();
}

// On a Wayland display where no compositor listens, the updater takes the X display beside it.
TEST_F(BackgroundInstanceOnX, AWaylandDisplayWithoutACompositorGivesWayToX) {
    WriteHive("\"EnableLog\"=dword:00000001\n");
    Updater updater({{"DISPLAY", display()}, {"WAYLAND_DISPLAY", "wayland-nowhere"}});
    ASSERT_TRUE(WaitUntil([] { return LogMessages().contains("VOLOGIC_RotateImage Exited."); },
                          kStartSeconds));
    updater.Terminate();
    EXPECT_TRUE(updater.StderrText().contains("vantrel-orbilune: no Wayland compositor listens "
                                              "at WAYLAND_DISPLAY=\"wayland-nowhere\"; "
                                              "running on Qt's \"xcb\" platform instead.\n"))
        << updater.StderrText().toStdString();
    // Rendered at the X screen's size, not offscreen's.
    EXPECT_EQ(QImage(CurrentImagePath()).size(), kXScreen);
}

// A full-screen application that is open already when the updater starts holds its renders
// back from the first attempt on, unless it is our own screen saver (its lock is held); when
// it leaves full screen, the updater renders at once.
TEST_F(BackgroundInstanceOnX, AFullScreenApplicationOpenAtStartHoldsRendersBack) {
    testsupport::FullScreenWindow application(display());
    ASSERT_TRUE(application.isShown());
    const std::map<QString, QString> onX{{"DISPLAY", display()}, {"QT_QPA_PLATFORM", "xcb"}};
    WriteHive("\"EnableLog\"=dword:00000001\n");

    for (const bool screenSaver : {false, true}) {
        SCOPED_TRACE(screenSaver ? "our screen saver" : "another application");
        QFile::remove(GetLogFilePath());
        std::optional<platform::NamedLock> saverLock;
        if (screenSaver)
            saverLock.emplace(QString::fromLatin1("Vantrel Orbilune Screensaver Mutex"));
        Updater updater(onX);
        updater.WaitUntilRunning();
        // The first attempt is made; a render it started is waited for by the close.
        updater.Terminate();
        EXPECT_EQ(LogMessages().contains("VOLOGIC_RotateImage Entered."), screenSaver);
    }

    QFile::remove(GetLogFilePath());
    Updater updater(onX);
    updater.WaitUntilRunning();
    application.LeaveFullScreen();
    EXPECT_TRUE(WaitUntil([] { return LogMessages().contains("VOLOGIC_RotateImage Exited."); },
                          kStartSeconds))
        << "no render once the application left full screen";
    updater.Terminate();
    EXPECT_EQ(LogMessages().count("VOLOGIC_RotateImage Entered."), 1);
}

} // namespace

namespace {

// A window that becomes full screen while the updater runs holds back the render a change of
// the monitors asks for; leaving full screen, or another window becoming active, lets it run
// at once.
TEST_F(BackgroundInstanceOnXrandr, AWindowThatBecomesFullScreenLaterHoldsTheNextRenderBack) {
    // Long enough for a render to start, were it not held back.
    constexpr int kHeldSeconds = 5;
    testsupport::FullScreenWindow game(display(), false);
    ASSERT_TRUE(game.isShown());
    WriteHive("\"EnableLog\"=dword:00000001\n");
    Updater updater({{"DISPLAY", display()}, {"QT_QPA_PLATFORM", "xcb"}});
    const auto started = [] { return LogMessages().count("VOLOGIC_RotateImage Entered."); };
    const auto ended = [] { return LogMessages().count("VOLOGIC_RotateImage Exited."); };
    ASSERT_TRUE(WaitUntil([&] { return ended() == 1; }, kStartSeconds));

    struct Step {
        const char* name;
        std::function<void()> leave;
    };
    std::optional<testsupport::FullScreenWindow> other;
    const Step steps[] = {
        {"leaving full screen", [&] { game.LeaveFullScreen(); }},
        {"switching to another window", [&] { other.emplace(display(), false); }},
    };
    int renders = 1;
    int width = 400;
    QString monitor;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        game.Activate();
        game.EnterFullScreen();
        // The updater sees the new monitor at once, but the render waits.
        if (!monitor.isEmpty()) {
            ASSERT_TRUE(Xrandr(display(), {"--delmonitor", monitor}));
        }
        monitor = QStringLiteral("LEFT-%1").arg(renders);
        ASSERT_TRUE(SetMonitor(
            display(), {monitor, QStringLiteral("%1/100x300/75+0+0").arg(width), "screen"}));
        EXPECT_FALSE(WaitUntil([&] { return started() > renders; }, kHeldSeconds))
            << "a render ran while the active window was full screen";
        step.leave();
        ++renders;
        EXPECT_TRUE(WaitUntil(
            [&] {
                return ended() == renders && QImage(CurrentImagePath()).size() == QSize(width, 300);
            },
            kStartSeconds))
            << "no render for the new monitor once the full-screen window was left";
        width -= 40;
    }
    updater.Terminate();
    EXPECT_EQ(started(), renders);
}

} // namespace
