// Keeping the updater started: the autostart entry and the lock every updater announces
// itself with.

#include "app/updater_autostart.h"
#include "platform/named_lock.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "support/wait_until.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(UpdaterAutostart, TheEntryStartsTheProgramWithSlashS) {
    const QString path = AutostartEntryPath();
    EXPECT_EQ(path, qEnvironmentVariable("XDG_CONFIG_HOME") +
                        "/autostart/vantrel-orbilune-updater.desktop");
    ASSERT_TRUE(WriteAutostartEntry("/opt/vo/vantrel-orbilune"));
    const QByteArray entry = testsupport::ReadFile(path);
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(entry.contains("\nExec=/opt/vo/vantrel-orbilune /s\n"));
    EXPECT_TRUE(entry.contains("\nNoDisplay=true\n"));

    // Another program folder replaces the entry; removing it twice is fine.
    ASSERT_TRUE(WriteAutostartEntry("/usr/lib/vantrel-orbilune/vantrel-orbilune"));
    EXPECT_TRUE(testsupport::ReadFile(path).contains(
        "\nExec=/usr/lib/vantrel-orbilune/vantrel-orbilune /s\n"));
    EXPECT_TRUE(RemoveAutostartEntry());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(RemoveAutostartEntry());
}

TEST(UpdaterAutostart, ProgramPathsAreQuotedAsDesktopEntriesWantThem) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/vo/vantrel-orbilune", "Exec=/opt/vo/vantrel-orbilune /s"},
        {"/home/me/my apps/vantrel-orbilune", "Exec=\"/home/me/my apps/vantrel-orbilune\" /s"},
        {"/a\"b/$x/vo", "Exec=\"/a\\\\\"b/\\\\$x/vo\" /s"},
        {"/100%/vo", "Exec=\"/100%%/vo\" /s"},
        {"/back\\slash/vo", "Exec=\"/back\\\\\\\\slash/vo\" /s"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(AutostartEntryText(QString::fromUtf8(c.path))
                        .contains(QString::fromUtf8(c.exec) + "\n"))
            << c.path << " -> " << AutostartEntryText(QString::fromUtf8(c.path)).toStdString();
}

TEST(UpdaterAutostart, ModeZeroRemovesTheEntryAndStartsNothing) {
    ASSERT_TRUE(WriteAutostartEntry("/opt/vo/vantrel-orbilune"));
    EXPECT_EQ(KeepWallpaperUpdating(0, "/opt/vo/vantrel-orbilune"), 0);
    EXPECT_FALSE(QFileInfo::exists(AutostartEntryPath()));
}

TEST(UpdaterAutostart, AnyNumberOfUpdatersHoldTheLockAtOnce) {
    const QString name = QString::fromLatin1(kUpdaterLockName);
    EXPECT_FALSE(UpdaterRunning());
    {
        platform::NamedLock first(name, platform::NamedLock::Mode::Shared);
        platform::NamedLock second(name, platform::NamedLock::Mode::Shared);
        EXPECT_TRUE(first.isHeld());
        EXPECT_TRUE(second.isHeld()) << "a second updater is not kept from running";
        EXPECT_TRUE(UpdaterRunning());
        EXPECT_FALSE(platform::NamedLock(name).isHeld()) << "not exclusively while shared";
    }
    EXPECT_FALSE(UpdaterRunning());
}

// The real program: "/s" announces itself for as long as it runs.
TEST(UpdaterAutostart, TheBackgroundUpdaterAnnouncesItself) {
    testsupport::WriteFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry",
                           "[Software\\Vantrel\\Vantrel Orbilune]\n\"MajorVer\"=dword:00000002\n"
                           "\"Disabled\"=dword:00000001\n");
    QProcess updater;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    updater.setProcessEnvironment(env);
    updater.start(QStringLiteral(MAIN_PROGRAM_PATH), {"/s"});
    ASSERT_TRUE(updater.waitForStarted());
    EXPECT_TRUE(testsupport::WaitUntil(UpdaterRunning, 30));
    updater.terminate();
    ASSERT_TRUE(updater.waitForFinished(30000));
    EXPECT_FALSE(UpdaterRunning());
}

} // namespace
