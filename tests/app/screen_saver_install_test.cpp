// Making our screen saver the one xscreensaver runs and giving back the one chosen before, on
// real ~/.xscreensaver files in a temporary home, and with the real xscreensaver on Xvfb.

#include "app/screen_saver_install.h"
#include "platform/xscreensaver_settings.h"
#include "settings/vo_settings.h"
#include "support/on_x_server.h"
#include "support/program_folder_override.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "support/user_files.h"
#include "support/wait_until.h"
#include "support/x_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

const QString kFolder = QStringLiteral("/opt/vo");
const QByteArray kOwn = "/opt/vo/vantrel-orbilune-screensaver -root";
const QByteArray kOwnLine = "\t\t\t\t/opt/vo/vantrel-orbilune-screensaver -root \\n\\\n";

// A file as xscreensaver's settings program writes it, with comments and lines of its own.
const QByteArray kWritten = "# XScreenSaver Preferences File\n"
                            "# Written by hand.\n"
                            "\n"
                            "timeout:\t0:10:00\n"
                            "mode:\t\tone\n"
                            "selected:\t1\n"
                            "unknownThing:\tkeep me   \n"
                            "! an old-style comment\n"
                            "\n"
                            "programs:\t\t\t\t\t\t\t      \\\n"
                            "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                            "  GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
                            "-\t\t\t\txflame --root\t\t\t\t    \\n\\\n"
                            "\n"
                            "pointerHysteresis:\t10\n";

QString SettingsPath() {
    return QDir::home().filePath(".xscreensaver");
}

QByteArray Replaced(QByteArray text, const QByteArray& from, const QByteArray& to) {
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

// The file with our entry added where xscreensaver's settings program would add one.
QByteArray WithOwnEntry(const QByteArray& text) {
    return Replaced(text, "xflame --root\t\t\t\t    \\n\\\n",
                    "xflame --root\t\t\t\t    \\n\\\n" + kOwnLine);
}

ino_t Inode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST(ScreenSaverInstall, TheEntryRunsTheProgramBesideTheMainProgram) {
    testsupport::ScopedProgramFolder folder(kFolder);
    EXPECT_EQ(ScreenSaverProgramPath(), "/opt/vo/vantrel-orbilune-screensaver");
    EXPECT_EQ(ScreenSaverCommand("/opt/vo/vantrel-orbilune-screensaver"), QString(kOwn));
    // The shell reads the path as one word; a leading double quote would be taken for a name.
    EXPECT_EQ(ScreenSaverCommand("/home/me/my apps/vo"), "'/home/me/my apps/vo' -root");
    EXPECT_EQ(ScreenSaverCommand("/it's/vo"), "'/it'\\''s/vo' -root");
    EXPECT_EQ(ScreenSaverCommand("/a\"b/$x/vo"), "'/a\"b/$x/vo' -root");
}

// Installed, the programs lie in <prefix>/bin and their data in <prefix>/share/vantrel-orbilune:
// the entry names the program, not a file in the data folder.
TEST(ScreenSaverInstall, AnInstalledEntryRunsTheProgramInBin) {
    const QString prefix = QDir::homePath() + QStringLiteral("/usr");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/vantrel-orbilune")));
    testsupport::ScopedProgramFolder folder(prefix + QStringLiteral("/bin"));
    EXPECT_EQ(GetProgramFolder(), prefix + QStringLiteral("/share/vantrel-orbilune"));
    EXPECT_EQ(ScreenSaverProgramPath(),
              prefix + QStringLiteral("/bin/vantrel-orbilune-screensaver"));
}

// A program folder whose name would end the entry or the list early (a line break, or "\n"
// spelt with a backslash) is refused: the file stays as it was, and so does OldSS.
TEST(ScreenSaverInstall, AFolderTheListCannotHoldLeavesTheFileAlone) {
    const char* const folders[] = {
        "/opt/a\nlock: True", "/opt/a\\nlock: True", "/opt/tab\there",
        "/opt/cr\rhere",      "/opt/back\\slash",
    };
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        testsupport::ScopedProgramFolder program(QString::fromUtf8(folder));
        testsupport::WriteFile(SettingsPath(), kWritten);
        CVOSettings settings;
        settings.SetOldSS("keep");
        InstallScreenSaver(settings, true);
        EXPECT_EQ(ReadFile(SettingsPath()), kWritten);
        EXPECT_EQ(settings.GetOldSS(), "keep");
    }
}

TEST(ScreenSaverInstall, InstallAndRemoveOnRealFiles) {
    const struct {
        const char* name;
        std::optional<QByteArray> before; // none: no file
        bool install;
        const char* oldSSBefore;
        std::optional<QByteArray> after; // none: the file is not written
        const char* oldSSAfter;
    } cases[] = {
        {"another selected: ours is added, selected; OldSS remembers the other", kWritten, true,
         "keep", Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"),
         "superquadrics --root"},
        {"ours selected: installed already",
         Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), true, "keep",
         std::nullopt, "keep"},
        {"mode random: nothing to remember", Replaced(kWritten, "mode:\t\tone", "mode:\t\trandom"),
         true, "keep", Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), ""},
        {"mode blank", Replaced(kWritten, "mode:\t\tone", "mode:  blank"), true, "x",
         Replaced(Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), "mode:\t\tone",
                  "mode:  one"),
         ""},
        {"mode off", Replaced(kWritten, "mode:\t\tone", "mode:\t\toff"), true, "x",
         Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), ""},
        {"ours listed already (disabled): selected, not added twice",
         Replaced(kWritten, "-\t\t\t\txflame", "- " + kOwn + " \\n\\\n-\t\t\t\txflame"), true,
         "keep",
         Replaced(kWritten, "-\t\t\t\txflame", "- " + kOwn + " \\n\\\n-\t\t\t\txflame")
             .replace("selected:\t1", "selected:\t2"),
         "superquadrics --root"},
        {"remove: OldSS selected again, our entry stays listed",
         Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), false,
         "superquadrics --root", WithOwnEntry(kWritten), "superquadrics --root"},
        {"remove with OldSS empty: random",
         Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), false, "",
         Replaced(Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), "mode:\t\tone",
                  "mode:\t\trandom"),
         ""},
        {"remove when OldSS's entry is gone: random",
         Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), false, "gone -root",
         Replaced(Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), "mode:\t\tone",
                  "mode:\t\trandom"),
         "gone -root"},
        {"remove after the user chose another saver: nothing", kWritten, false, "maze --root",
         std::nullopt, "maze --root"},
        {"remove while ours is listed but mode random: nothing",
         Replaced(Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"), "mode:\t\tone",
                  "mode:\t\trandom"),
         false, "", std::nullopt, ""},
        {"remove without a file: nothing", std::nullopt, false, "maze --root", std::nullopt,
         "maze --root"},
        {"a list on one line, no newline at the end", "mode: random\nprograms: maze -root", true,
         "x", "mode: one\nselected:\t\t1\nprograms: maze -root \\n\\\n" + kOwnLine + "\n", ""},
        {"no list: one is started at the end", "# mine\nmode: one\nselected: 0\n", true, "x",
         "# mine\nmode: one\nselected: 0\nprograms:\t\\\n" + kOwnLine + "\n", ""},
    };
    testsupport::ScopedProgramFolder folder(kFolder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(SettingsPath());
        if (c.before)
            WriteFile(SettingsPath(), *c.before);
        const ino_t inode = Inode(SettingsPath());
        CVOSettings settings;
        settings.SetOldSS(c.oldSSBefore);
        InstallScreenSaver(settings, c.install);
        EXPECT_EQ(settings.GetOldSS(), c.oldSSAfter);
        if (c.after) {
            EXPECT_EQ(ReadFile(SettingsPath()), *c.after);
        } else {
            EXPECT_EQ(QFileInfo::exists(SettingsPath()), c.before.has_value());
            if (c.before) {
                EXPECT_EQ(ReadFile(SettingsPath()), *c.before);
                EXPECT_EQ(Inode(SettingsPath()), inode) << "not even rewritten alike";
            }
        }
    }
}

TEST(ScreenSaverInstall, WithoutAFileInstallCreatesOneAndRemoveTurnsToRandom) {
    testsupport::ScopedProgramFolder folder(kFolder);
    CVOSettings settings;
    settings.SetOldSS("left from before");
    InstallScreenSaver(settings, true);
    EXPECT_EQ(settings.GetOldSS(), "");
    platform::XScreenSaverSettings file(ReadFile(SettingsPath()));
    EXPECT_EQ(file.Mode(), "one");
    EXPECT_EQ(file.Programs(), QStringList{QString(kOwn)});
    EXPECT_EQ(file.SelectedProgram(), QString(kOwn));

    // A second install (mode 2 -> 3) writes nothing.
    const ino_t inode = Inode(SettingsPath());
    InstallScreenSaver(settings, true);
    EXPECT_EQ(Inode(SettingsPath()), inode);

    InstallScreenSaver(settings, false);
    file = platform::XScreenSaverSettings(ReadFile(SettingsPath()));
    EXPECT_EQ(file.Mode(), "random");
    EXPECT_EQ(file.SelectedProgram(), "");
    // OldSS outlives a removal: the next install finds nothing of ours selected and replaces it.
    settings.SetOldSS("kept");
    InstallScreenSaver(settings, false);
    EXPECT_EQ(settings.GetOldSS(), "kept");
    InstallScreenSaver(settings, true);
    EXPECT_EQ(settings.GetOldSS(), "");
    EXPECT_EQ(platform::XScreenSaverSettings(ReadFile(SettingsPath())).Programs().size(), 1);
}

TEST(ScreenSaverInstall, TheFileKeepsItsPermissionsAndALinkStaysALink) {
    testsupport::ScopedProgramFolder folder(kFolder);
    const QString target = QDir::home().filePath("dotfiles/xscreensaver");
    QDir().mkpath(QFileInfo(target).absolutePath());
    WriteFile(target, kWritten);
    ::chmod(QFile::encodeName(target).constData(), 0644);
    ASSERT_TRUE(QFile::link(target, SettingsPath()));
    CVOSettings settings;
    InstallScreenSaver(settings, true);
    EXPECT_TRUE(QFileInfo(SettingsPath()).isSymLink());
    EXPECT_EQ(ReadFile(target), Replaced(WithOwnEntry(kWritten), "selected:\t1", "selected:\t3"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// While it lives, this thread touches files as a user who may read the settings file but not
// write it, nor (unless `folderWritable`) the home: root's file-system user and group are
// switched to nobody's, anyone else's file and folder lose their write permission.
class ReadOnlyHome {
public:
    explicit ReadOnlyHome(bool folderWritable = false) {
        const auto readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        QFile::setPermissions(QDir::homePath(),
                              readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther |
                                  (folderWritable ? writable : QFileDevice::Permissions()));
        QFile::setPermissions(SettingsPath(), readable);
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~ReadOnlyHome() {
        if (::geteuid() == 0) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
        QFile::setPermissions(QDir::homePath(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST(ScreenSaverInstall, AnUnwritableFileOrFolderStaysAsItWas) {
    testsupport::ScopedProgramFolder folder(kFolder);
    WriteFile(SettingsPath(), kWritten);
    {
        ReadOnlyHome readOnly;
        CVOSettings settings;
        InstallScreenSaver(settings, true);
    }
    EXPECT_EQ(ReadFile(SettingsPath()), kWritten);
    EXPECT_EQ(QDir::home().entryList(QDir::Files | QDir::Hidden), QStringList{".xscreensaver"});
    // A read-only file is not replaced even where the folder would allow it.
    {
        ReadOnlyHome readOnly(true);
        CVOSettings settings;
        InstallScreenSaver(settings, true);
    }
    EXPECT_EQ(ReadFile(SettingsPath()), kWritten);

    QFile::remove(SettingsPath());
    {
        ReadOnlyHome readOnly;
        CVOSettings settings;
        InstallScreenSaver(settings, true);
    }
    EXPECT_FALSE(QFileInfo::exists(SettingsPath()));

    // A folder where the file should be: neither read nor replaced.
    ASSERT_TRUE(QDir().mkpath(SettingsPath() + "/inside"));
    CVOSettings settings;
    settings.SetOldSS("kept");
    InstallScreenSaver(settings, true);
    EXPECT_EQ(settings.GetOldSS(), "kept");
    EXPECT_TRUE(QFileInfo(SettingsPath() + "/inside").isDir());
}

// --- the real xscreensaver ---

class XScreenSaverDaemon {
public:
    explicit XScreenSaverDaemon(const QString& display) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        m_env = env;
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(QDir::home().filePath("xscreensaver.log"));
        // xscreensaver runs no display mode for root; as root it runs as user 1000 in a user
        // namespace of its own, where it still owns the home.
        if (::geteuid() == 0)
            m_process.start("unshare", {"--user", "--map-user=1000", "--map-group=1000",
                                        "xscreensaver", "-no-splash", "-verbose"});
        else
            m_process.start("xscreensaver", {"-no-splash", "-verbose"});
    }
    ~XScreenSaverDaemon() {
        Command("-exit");
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // xscreensaver-command with `argument`; true when it succeeded.
    bool Command(const QString& argument) const {
        QProcess command;
        command.setProcessEnvironment(m_env);
        command.setProcessChannelMode(QProcess::MergedChannels);
        command.start("xscreensaver-command", {argument});
        return command.waitForFinished(10000) && command.exitStatus() == QProcess::NormalExit &&
               command.exitCode() == 0;
    }
    bool Started() { return m_process.waitForStarted(10000); }

private:
    QProcessEnvironment m_env;
    QProcess m_process;
};

// A screen saver that writes its arguments into `marker` when it starts, then waits.
void WriteMarkingSaver(const QString& path, const QString& marker) {
    WriteFile(path, "#!/bin/sh\necho \"$@\" > '" + marker.toUtf8() + ".new'\nmv '" +
                        marker.toUtf8() + ".new' '" + marker.toUtf8() + "'\nexec sleep 600\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadOther | QFile::ExeOther);
}

// Why the real xscreensaver cannot run here; empty when it can.
QString WhyXScreenSaverCannotRun() {
    if (QStandardPaths::findExecutable("xscreensaver").isEmpty() ||
        QStandardPaths::findExecutable("xscreensaver-command").isEmpty())
        return "xscreensaver is not installed (scripts/install-deps.sh installs it)";
    if (::geteuid() == 0 &&
        QProcess::execute("unshare", {"--user", "--map-user=1000", "true"}) != 0)
        return "running as root without user namespaces, where xscreensaver runs no display "
               "mode";
    return QString();
}

// The real xscreensaver on an X server of the test's own.
class ScreenSaverInstallOnX : public testsupport::OnXServer {
protected:
    void SetUp() override {
        if (const QString why = WhyXScreenSaverCannotRun(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
    }
};

TEST_F(ScreenSaverInstallOnX, ARunningXScreenSaverRunsTheSaverSelected) {
    if (!StartXvfb(QSize(640, 480)))
        return;

    // A program folder with a space in its name, whose screen saver leaves a marker.
    const QString programs = QDir::home().filePath("program folder");
    QDir().mkpath(programs);
    const QString ours = QDir::home().filePath("ours.started");
    const QString other = QDir::home().filePath("other.started");
    WriteMarkingSaver(programs + "/vantrel-orbilune-screensaver", ours);
    WriteMarkingSaver(programs + "/other-saver", other);
    testsupport::ScopedProgramFolder folder(programs);
    const QByteArray otherEntry = ScreenSaverCommand(programs + "/other-saver").toUtf8();
    WriteFile(SettingsPath(), "# set up by the test\n"
                              "fade:\t\tFalse\n"
                              "unfade:\t\tFalse\n"
                              "lock:\t\tFalse\n"
                              "mode:\t\tone\n"
                              "selected:\t0\n"
                              "programs:\t\\\n"
                              "\t\t\t\t" +
                                  otherEntry +
                                  " \\n\\\n"
                                  "\n");

    XScreenSaverDaemon daemon(display());
    ASSERT_TRUE(daemon.Started());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return daemon.Command("-version"); }, 30))
        << "the daemon answers";
    // It runs the saver the file selects at its start.
    ASSERT_TRUE(daemon.Command("-activate"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return QFileInfo::exists(other); }, 30));
    ASSERT_TRUE(daemon.Command("-deactivate"));

    // Installed while it runs: it reads the file again by itself, no restart.
    CVOSettings settings;
    InstallScreenSaver(settings, true);
    EXPECT_EQ(settings.GetOldSS(), QString(otherEntry));
    ASSERT_TRUE(daemon.Command("-activate"));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return QFileInfo::exists(ours); }, 30))
        << ReadFile(QDir::home().filePath("xscreensaver.log")).right(2000).toStdString();
    EXPECT_TRUE(ReadFile(ours).contains("root")) << ReadFile(ours).toStdString();
    ASSERT_TRUE(daemon.Command("-deactivate"));

    // Removed: the saver chosen before runs again.
    QFile::remove(other);
    InstallScreenSaver(settings, false);
    EXPECT_EQ(platform::XScreenSaverSettings(ReadFile(SettingsPath())).SelectedProgram(),
              QString(otherEntry));
    ASSERT_TRUE(daemon.Command("-activate"));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return QFileInfo::exists(other); }, 30))
        << ReadFile(QDir::home().filePath("xscreensaver.log")).right(2000).toStdString();
    daemon.Command("-deactivate");
}

} // namespace

// The whole road: the real screen saver installed with a running xscreensaver shows the
// current picture when xscreensaver starts it.
TEST_F(ScreenSaverInstallOnX, XScreenSaverShowsThePictureOnceInstalled) {
    const QSize screen(320, 200);
    if (!StartXvfb(screen))
        return;

    // The program folder holds the real screen saver; the picture it is to show is half red,
    // half blue.
    const QString programs = QDir::home().filePath("programs");
    QDir().mkpath(programs);
    ASSERT_TRUE(QFile::link(SAVER_PROGRAM_PATH, programs + "/vantrel-orbilune-screensaver"));
    testsupport::ScopedProgramFolder folder(programs);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    const QString current = testsupport::CurrentImagePath();
    QDir().mkpath(QFileInfo(current).path());
    ASSERT_TRUE(picture.save(current));
    WriteFile(SettingsPath(), "fade:\t\tFalse\nunfade:\t\tFalse\nlock:\t\tFalse\n");

    XScreenSaverDaemon daemon(display());
    ASSERT_TRUE(daemon.Started());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return daemon.Command("-version"); }, 30))
        << "the daemon answers";
    CVOSettings settings;
    InstallScreenSaver(settings, true);
    ASSERT_TRUE(daemon.Command("-activate"));
    const auto shows = [&] {
        const QImage shown = testsupport::ReadRoot(display()).window;
        return shown.size() == screen &&
               shown.pixel(screen.width() / 4, screen.height() / 2) == qRgb(255, 0, 0) &&
               shown.pixel(screen.width() * 3 / 4, screen.height() / 2) == qRgb(0, 0, 255);
    };
    EXPECT_TRUE(testsupport::WaitUntil(shows, 30))
        << ReadFile(QDir::home().filePath("xscreensaver.log")).right(2000).toStdString();
    daemon.Command("-deactivate");
}
