// vantrel-orbilune /s as a user runs it: real processes in a temporary home, no display.

#include "platform/named_lock.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "support/x_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QString CurrentImagePath() {
    return qEnvironmentVariable("XDG_DATA_HOME") +
           "/Vantrel Software/Orbilune/Vantrel Orbilune Current Image.bmp";
}
QString HivePath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry";
}

std::unique_ptr<QProcess> Start(const QStringList& args) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(MAIN_PROGRAM_PATH), args);
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

// Waits until the file exists, at most `ms`.
bool WaitForFile(const QString& path, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(path)) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

void WriteHive(const QByteArray& values) {
    testsupport::WriteFile(HivePath(),
                           "[Software\\Vantrel\\Vantrel Orbilune]\n\"MajorVer\"=dword:00000002\n"
                           "\"DrawClouds\"=dword:00000000\n\"AutoBM2\"=dword:00000000\n" +
                               values);
}

TEST(BackgroundInstance, RendersAtOnceAndClosesTheOrderlyWayOnSigterm) {
    WriteHive("");
    auto updater = Start({"/s"});
    ASSERT_TRUE(WaitForFile(CurrentImagePath(), 30000));
    EXPECT_FALSE(QImage(CurrentImagePath()).isNull());
    // The settings were written back at start: every value exists.
    EXPECT_TRUE(testsupport::ReadFile(HivePath()).contains("\"MinorVer\"=dword:00000016"));
    const QByteArray hiveAfterStart = testsupport::ReadFile(HivePath());

    ::kill(pid_t(updater->processId()), SIGTERM);
    ASSERT_TRUE(updater->waitForFinished(30000));
    EXPECT_EQ(updater->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(updater->exitCode(), 0);
    EXPECT_EQ(testsupport::ReadFile(HivePath()), hiveAfterStart) << "closing writes nothing";
}

TEST(BackgroundInstance, ASigtermDuringARenderWaitsForIt) {
    // A big picture takes a while: the signal arrives while it renders.
    WriteHive("\"Terminator\"=dword:00000001\n");
    auto updater = Start({"/s"});
    // It says where the picture goes once it is ready for signals, just before the render.
    updater->setReadChannel(QProcess::StandardError);
    QByteArray said;
    while (!said.contains("every") && updater->waitForReadyRead(30000))
        said += updater->readAll();
    ASSERT_TRUE(said.contains("vantrel-orbilune: updating ")) << said.toStdString();
    ::kill(pid_t(updater->processId()), SIGTERM);
    ASSERT_TRUE(updater->waitForFinished(60000));
    EXPECT_EQ(updater->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(updater->exitCode(), 0);
    // Either the render had not begun, or it ran to its end: never half a file.
    if (QFileInfo::exists(CurrentImagePath())) {
        EXPECT_FALSE(QImage(CurrentImagePath()).isNull());
    }
}

TEST(BackgroundInstance, NoBootUpdateAndDisabledRenderNothingAtStart) {
    for (const QByteArray& values : {QByteArray("\"NoBootUpdate\"=dword:00000001\n"),
                                     QByteArray("\"Disabled\"=dword:00000001\n")}) {
        WriteHive(values);
        auto updater = Start({"/s"});
        QThread::msleep(1500);
        EXPECT_FALSE(QFileInfo::exists(CurrentImagePath())) << values.toStdString();
        ::kill(pid_t(updater->processId()), SIGTERM);
        ASSERT_TRUE(updater->waitForFinished(30000));
        EXPECT_EQ(updater->exitCode(), 0);
    }
}

TEST(BackgroundInstance, TwoInstancesRunSideBySide) {
    WriteHive("");
    auto first = Start({"/s"});
    auto second = Start({"/s"});
    ASSERT_TRUE(WaitForFile(CurrentImagePath(), 30000));
    QThread::msleep(500);
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(second->state(), QProcess::Running);
    for (auto* p : {first.get(), second.get()}) {
        ::kill(pid_t(p->processId()), SIGTERM);
        ASSERT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0);
    }
    EXPECT_FALSE(QImage(CurrentImagePath()).isNull());
}

TEST(BackgroundInstance, WithoutSlashSAndWithoutADisplayTheSettingsWindowSaysSo) {
    for (const QStringList& args : {QStringList{}, QStringList{"/S"}, QStringList{"/s", "x"}}) {
        auto window = Start(args);
        ASSERT_TRUE(window->waitForFinished(30000));
        EXPECT_EQ(window->exitCode(), 1);
        EXPECT_TRUE(window->readAllStandardError().contains(
            "there is no display to show the settings window on"));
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

// On a real X server: the updater renders at the screen's size and the root window shows it.
TEST(BackgroundInstanceOnX, TheRootWindowShowsTheCurrentImage) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed";
    testsupport::Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().isEmpty()) << "Xvfb did not start";
    WriteHive("");

    QProcess updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", xvfb.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    updater.setProcessEnvironment(env);
    updater.start(QStringLiteral(MAIN_PROGRAM_PATH), {"/s"});
    ASSERT_TRUE(updater.waitForStarted());

    // The root window takes the picture right after it is saved.
    QElapsedTimer timer;
    timer.start();
    testsupport::RootReadBack root;
    while (timer.elapsed() < 30000) {
        root = testsupport::ReadRoot(xvfb.display());
        if (root.rootPmap != 0 && QFileInfo::exists(CurrentImagePath()))
            break;
        QThread::msleep(100);
    }
    const QImage current(CurrentImagePath());
    ASSERT_EQ(current.size(), QSize(1280, 1024));
    ASSERT_NE(root.rootPmap, 0u) << "no wallpaper published on the root window";
    EXPECT_EQ(root.window, current.convertToFormat(QImage::Format_RGB32));

    ::kill(pid_t(updater.processId()), SIGTERM);
    ASSERT_TRUE(updater.waitForFinished(30000));
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(updater.exitCode(), 0);
}

} // namespace
