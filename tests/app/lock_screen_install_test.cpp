// The screen-saver desktop modes put the current image on the lock screen of GNOME (real
// GSettings with gsettings-desktop-schemas' schema, in a keyfile store of the test's own) and
// of KDE Plasma (kscreenlockerrc, read back), and the other modes give back what was there.

#include "app/lock_screen_install.h"
#include "desktop/lock_screen_kde.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"
#include "support/qt_printers.h"
#include "support/session_bus.h"
#include "support/temp_home.h"
#include "support/tool_locale.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Checks that installing the lock screen picture remembers the user's own choice, and that
// removing gives it back unless the user has since chosen another. The KDE tests call
// InstallLockScreenPicture in this process on a KdeLockScreen over a folder under the home, with
// one CVOSettings carrying the remembered value between calls. The GNOME tests run
// lock_screen_tool for each step and look at the result through gsettings. There the remembered
// value travels through the saved settings, which OldLock() loads afresh.
constexpr int kToolMs = 60000; // an upper bound for a helper process to end

// The percent-encoded form, in which a space in the path becomes %20; both desktops' stored values
// are compared with it.
QString CurrentImageUri() {
    return QString::fromUtf8(QUrl::fromLocalFile(GetCurrentImagePath(false)).toEncoded());
}

TEST(KdeLockScreenInstall, InstallRemembersAndRemoveGivesBackOnlyOurPicture) {
    const QString folder = QDir::homePath() + QStringLiteral("/config");
    const QString file = folder + QStringLiteral("/kscreenlockerrc");
    // The user's plugin is a plain colour with a group of its own, so a faithful restore has to
    // bring back the plugin and leave that group alone.
    const QByteArray original = "[Greeter]\nWallpaperPlugin=org.kde.color\n\n"
                                "[Greeter][Wallpaper][org.kde.color][General]\nColor=1,2,3\n";
    testsupport::WriteFile(file, original);
    desktop::KdeLockScreen lockScreen(folder);
    CVOSettings settings;

    InstallLockScreenPicture(settings, true, &lockScreen);
    EXPECT_TRUE(lockScreen.Shows(GetCurrentImagePath(false)));
    const QByteArray text = testsupport::ReadFile(file);
    // The nested group is named without its outermost brackets: this stands for the header
    // [Greeter][Wallpaper][org.kde.image][General].
    EXPECT_EQ(desktop::KdeConfigValue(text, "Greeter][Wallpaper][org.kde.image][General", "Image"),
              CurrentImageUri().toUtf8());
    const QString remembered = settings.GetOldLock();
    EXPECT_TRUE(remembered.contains(QStringLiteral("\"WallpaperPlugin\":\"org.kde.color\"")))
        << remembered.toStdString();
    // A second install finds our picture shown and remembers nothing new.
    InstallLockScreenPicture(settings, true, &lockScreen);
    // Had the second install remembered again, our own picture would have replaced the user's
    // plugin as the thing to give back.
    EXPECT_EQ(settings.GetOldLock(), remembered);

    InstallLockScreenPicture(settings, false, &lockScreen);
    // Compared byte for byte, so entries that the install added must be gone as well.
    EXPECT_EQ(testsupport::ReadFile(file), original);

    // Once the user has chosen another picture, removing leaves it alone.
    InstallLockScreenPicture(settings, true, &lockScreen);
    // Only the Image value differs from what the install wrote, so the removal has to recognise
    // our picture by its address, not by the plugin in use.
    const QByteArray chosen = desktop::WithKdeConfigValue(
        testsupport::ReadFile(file), "Greeter][Wallpaper][org.kde.image][General", "Image",
        QByteArray("file:///mine.png"));
    testsupport::WriteFile(file, chosen);
    InstallLockScreenPicture(settings, false, &lockScreen);
    EXPECT_EQ(testsupport::ReadFile(file), chosen);
}

TEST(KdeLockScreenInstall, TheAlternativeOutputIsThePictureWhenItIsOn) {
    const QString folder = QDir::homePath() + QStringLiteral("/config");
    desktop::KdeLockScreen lockScreen(folder);
    CVOSettings settings;
    settings.SetAltUpdate(1);
    InstallLockScreenPicture(settings, true, &lockScreen);
    // Both paths are checked, since the alternative output and the ordinary one must not be
    // confused.
    EXPECT_TRUE(lockScreen.Shows(GetCurrentImagePath(true)));
    EXPECT_FALSE(lockScreen.Shows(GetCurrentImagePath(false)));
}

// GNOME's lock screen through lock_screen_tool, each step in a fresh process.
class GnomeLockScreenInstall : public ::testing::Test {
protected:
    // A skip here also skips the test body. The changes go into a copy of the environment handed
    // to the child processes; the test process keeps its own.
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
            GTEST_SKIP() << "gsettings is not installed";
        m_environment = QProcessEnvironment::systemEnvironment();
        // lock_screen_tool exits with 2 under another backend, so that the settings of the desktop
        // running the test stay out of reach.
        m_environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        m_environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                             QString::fromLatin1(testsupport::kNoSessionBus));
        // The display variables would lead the children to the real desktop. GSETTINGS_SCHEMA_DIR
        // would add a schema source that replacing XDG_DATA_DIRS does not hide.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "GSETTINGS_SCHEMA_DIR"})
            m_environment.remove(QString::fromLatin1(name));
    }

    // lock_screen_tool's stderr.
    QString Tool(const char* step) {
        QProcess tool;
        tool.setProcessEnvironment(m_environment);
        tool.start(QStringLiteral(LOCK_SCREEN_TOOL_PATH), {QString::fromLatin1(step)});
        // Also false when the program could not be started. These are EXPECTs because an ASSERT
        // cannot return from a function with a result.
        EXPECT_TRUE(tool.waitForFinished(kToolMs)) << "lock_screen_tool did not end";
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        // The message is evaluated only on failure, so after a success stderr is still unread for
        // the return below.
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return QString::fromUtf8(tool.readAllStandardError());
    }

    // gsettings in the same settings store, in a UTF-8 locale of its own.
    QString Gsettings(const QStringList& arguments) {
        QProcess gsettings;
        gsettings.setProcessEnvironment(testsupport::WithUtf8Locale(m_environment));
        gsettings.start(QStringLiteral("gsettings"), arguments);
        EXPECT_TRUE(gsettings.waitForFinished(kToolMs)) << "gsettings did not end";
        EXPECT_EQ(gsettings.exitCode(), 0) << gsettings.readAllStandardError().toStdString();
        return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    }
    // gsettings prints values as GVariant text: a string comes back in single quotes, which the
    // expected values therefore include.
    QString Get(const char* key) {
        return Gsettings({QStringLiteral("get"), kSchema, QString::fromLatin1(key)});
    }

    // The file holds just the keys that were set, so it tells a key at its default from one
    // written with the default's value, which Get() cannot.
    QString KeyFile() const {
        return QString::fromUtf8(
            testsupport::ReadFile(qEnvironmentVariable("XDG_CONFIG_HOME") +
                                  QStringLiteral("/glib-2.0/settings/keyfile")));
    }

    // The tool saved its settings from another process, so they are loaded anew for each look.
    static QString OldLock() {
        CVOSettings settings;
        settings.LoadFromRegistry();
        return settings.GetOldLock();
    }

    static inline const QString kSchema = QStringLiteral("org.gnome.desktop.screensaver");
    QProcessEnvironment m_environment;
};

TEST_F(GnomeLockScreenInstall, InstallShowsTheImageStretchedAndRemoveGivesBackTheUsersOwn) {
    Gsettings({QStringLiteral("set"), kSchema, QStringLiteral("picture-uri"),
               QStringLiteral("file:///usr/share/backgrounds/mine.png")});
    const QString defaultOptions = Get("picture-options");
    // If the default were already 'stretched', the checks on this key below would prove nothing.
    ASSERT_NE(defaultOptions, QStringLiteral("'stretched'"));

    // Empty stderr means that the tool had nothing to complain about.
    EXPECT_EQ(Tool("install"), QString());
    EXPECT_EQ(Get("picture-uri"), u'\'' + CurrentImageUri() + u'\'');
    EXPECT_EQ(Get("picture-options"), QStringLiteral("'stretched'"));
    // picture-options was never set by the user, so it is remembered as null rather than as its
    // default value; picture-uri was set and is kept as text.
    EXPECT_EQ(OldLock(),
              QStringLiteral(R"({"picture-options":null,)"
                             R"("picture-uri":"file:///usr/share/backgrounds/mine.png"})"));
    // This second process knows of the first install only through the saved settings and the
    // store.
    Tool("install");
    EXPECT_TRUE(OldLock().contains(QStringLiteral("mine.png"))) << "remembered only once";

    EXPECT_EQ(Tool("remove"), QString());
    EXPECT_EQ(Get("picture-uri"), QStringLiteral("'file:///usr/share/backgrounds/mine.png'"));
    EXPECT_EQ(Get("picture-options"), defaultOptions);
    EXPECT_FALSE(KeyFile().contains(QStringLiteral("picture-options"))) << "back at its default";

    // A picture the user chose after ours stays.
    Tool("install");
    // Only the address changes; picture-options stays as our install left it.
    Gsettings({QStringLiteral("set"), kSchema, QStringLiteral("picture-uri"),
               QStringLiteral("file:///later.png")});
    Tool("remove");
    EXPECT_EQ(Get("picture-uri"), QStringLiteral("'file:///later.png'"));
}

TEST_F(GnomeLockScreenInstall, WithoutTheSchemaItSaysSoAndRemembersNothing) {
    // An empty folder as the sole system data directory hides the installed schemas from GLib.
    const QString noData = QDir::homePath() + QStringLiteral("/no-system-data");
    QDir().mkpath(noData);
    m_environment.insert(QStringLiteral("XDG_DATA_DIRS"), noData);
    // Tool() also expects exit code 0 here: a missing schema is reported on stderr, not treated as
    // a failure of the step.
    const QString said = Tool("install");
    EXPECT_TRUE(said.contains(QStringLiteral(
        "vantrel-orbilune: the lock screen (GSettings org.gnome.desktop.screensaver) keeps its "
        "picture: The schema org.gnome.desktop.screensaver is not installed.")))
        << said.toStdString();
    EXPECT_EQ(OldLock(), QString());
}

} // namespace
