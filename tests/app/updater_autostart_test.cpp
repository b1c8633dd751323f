// Keeping the updater started: the autostart entry and the lock every updater announces
// itself with.

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "app/updater_autostart.h"
#include "platform/named_lock.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/session_bus.h"
#include "support/temp_home.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr double kLaunchSeconds = 30; // an upper bound for a launched program to start

// An executable at `path` that writes its own path and its arguments to `record`, each ended by
// a NUL byte (the file appears whole).
void WriteRecordingProgram(const QString& path, const QString& record) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    testsupport::WriteFile(path, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" >'" +
                                     QFile::encodeName(record) + ".new' && mv '" +
                                     QFile::encodeName(record) + ".new' '" +
                                     QFile::encodeName(record) + "'\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// What a recording program wrote, once it has; nothing when it did not in time.
QStringList LaunchedArguments(const QString& record) {
    testsupport::WaitUntil([&] { return QFileInfo::exists(record); }, kLaunchSeconds);
    QStringList arguments;
    for (const QByteArray& argument : testsupport::ReadFile(record).split('\0'))
        arguments << QString::fromUtf8(argument);
    if (!arguments.isEmpty())
        arguments.removeLast(); // after the last NUL
    return arguments;
}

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
    ASSERT_TRUE(WriteAutostartEntry("/usr/bin/vantrel-orbilune"));
    EXPECT_TRUE(testsupport::ReadFile(path).contains("\nExec=/usr/bin/vantrel-orbilune /s\n"));
    EXPECT_TRUE(RemoveAutostartEntry());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(RemoveAutostartEntry());
}

// A program in a folder with any name: GLib reads the entry with the keys of the template alone
// and one Exec, finds the program and launches exactly it with "/s".
TEST(UpdaterAutostart, GlibLaunchesTheProgramWhateverItsFolderIsCalled) {
    const char* const folders[] = {
        "plain",
        "my apps",
        "a\nExec=/bin/sh -c \"touch injected\"",
        "a\nHidden=true",
        "quote\" and 'single'",
        "$HOME and ${HOME} and `id`",
        "back\\slash and \\n and \\",
        "back\\\nslash newline",
        "100% and %u and %%",
        "tab\there and cr\rhere",
        "semi;colon & pipe | <angle> ~ * ? # (paren) =",
        "Ærø 東京",
    };
    const QSet<QString> templateKeys{"Type", "Name",     "Comment",   "Exec",
                                     "Icon", "Terminal", "NoDisplay", "X-GNOME-Autostart-enabled"};
    // No desktop's session bus is told of the launch.
    const testsupport::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", testsupport::kNoSessionBus);
    int number = 0;
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        const QString record = QDir::homePath() + QStringLiteral("/launched-%1").arg(++number);
        const QString program =
            QDir::homePath() + "/apps/" + QString::fromUtf8(folder) + "/vantrel-orbilune";
        WriteRecordingProgram(program, record);
        ASSERT_TRUE(WriteAutostartEntry(program));
        const QByteArray entryPath = QFile::encodeName(AutostartEntryPath());

        GKeyFile* keys = g_key_file_new();
        ASSERT_TRUE(
            g_key_file_load_from_file(keys, entryPath.constData(), G_KEY_FILE_NONE, nullptr));
        gchar** names = g_key_file_get_keys(keys, "Desktop Entry", nullptr, nullptr);
        QSet<QString> read;
        for (gchar** name = names; name && *name; ++name)
            read << QString::fromUtf8(*name);
        g_strfreev(names);
        gchar* exec = g_key_file_get_string(keys, "Desktop Entry", "Exec", nullptr);
        g_key_file_free(keys);
        EXPECT_EQ(read, templateKeys);
        const QList<QByteArray> lines = testsupport::ReadFile(AutostartEntryPath()).split('\n');
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const QByteArray& line) { return line.startsWith("Exec"); }),
                  1);
        // The command as a desktop reads it: "%%" is a percent sign, then the shell's quoting.
        ASSERT_NE(exec, nullptr);
        const QByteArray command = QByteArray(exec).replace("%%", "%");
        g_free(exec);
        gchar** argv = nullptr;
        ASSERT_TRUE(g_shell_parse_argv(command.constData(), nullptr, &argv, nullptr));
        QStringList arguments;
        for (gchar** argument = argv; *argument; ++argument)
            arguments << QString::fromUtf8(*argument);
        g_strfreev(argv);
        EXPECT_EQ(arguments, (QStringList{program, "/s"}));

        // GLib launches it. (GLib looks for the program before it reads "%%", so it finds no
        // program in a folder with a percent sign.)
        if (program.contains(u'%'))
            continue;
        GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entryPath.constData());
        ASSERT_NE(info, nullptr) << "GLib does not find the program the entry names";
        GError* error = nullptr;
        const bool launched = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
        g_object_unref(info);
        ASSERT_TRUE(launched) << (error ? error->message : "");
        EXPECT_EQ(LaunchedArguments(record), (QStringList{program, "/s"}));
    }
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
