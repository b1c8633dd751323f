// The lock screens' pictures: KDE's kscreenlockerrc edited key by key, and which desktops
// have a lock screen picture at all.
#include "desktop/desktop_choice.h"
#include "desktop/lock_screen_kde.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using desktop::KdeConfigValue;
using desktop::WithKdeConfigValue;

// Lacks the outer brackets, which belong to the header line:
// [Greeter][Wallpaper][org.kde.image][General]. KDE writes a nested group as one header with a
// bracket pair for each level.
constexpr char kImageGroup[] = "Greeter][Wallpaper][org.kde.image][General";

struct EditCase {
    const char* name;
    const char* before;
    const char* group;
    const char* key;
    // nullopt asks for the key's removal.
    std::optional<QByteArray> value;
    const char* after;
};

TEST(KdeConfigText, SetsAndRemovesOneKeyAndKeepsEveryOtherLine) {
    // Each row is one call and the whole text expected back. Beside what the names say, the rows
    // pin the spacing: a replaced line loses the blanks around its =, a file without a final
    // newline gets one when a key is added, and such a file stays without it when there is nothing
    // to remove.
    const EditCase cases[] = {
        {"a new file", "", "Greeter", "WallpaperPlugin", "org.kde.image",
         "[Greeter]\nWallpaperPlugin=org.kde.image\n"},
        {"a key replaced in place, comments and other keys kept",
         "# mine\n[Daemon]\nTimeout=5\n\n[Greeter]\nTheme=x\nWallpaperPlugin = org.kde.color\n"
         "Other=1\n",
         "Greeter", "WallpaperPlugin", "org.kde.image",
         "# mine\n[Daemon]\nTimeout=5\n\n[Greeter]\nTheme=x\nWallpaperPlugin=org.kde.image\n"
         "Other=1\n"},
        {"a key added at its group's end, before the blank line and the next group",
         "[Greeter]\nTheme=x\n\n[Greeter][Wallpaper][org.kde.image][General]\nImage=a\n", "Greeter",
         "WallpaperPlugin", "org.kde.image",
         "[Greeter]\nTheme=x\nWallpaperPlugin=org.kde.image\n\n"
         "[Greeter][Wallpaper][org.kde.image][General]\nImage=a\n"},
        {"the nested group is another group",
         "[Greeter][Wallpaper][org.kde.image][General]\nImage=a", kImageGroup, "FillMode", "0",
         "[Greeter][Wallpaper][org.kde.image][General]\nImage=a\nFillMode=0\n"},
        {"a group added after the others", "[Daemon]\nTimeout=5\n", kImageGroup, "Image",
         "file:///a%20b.bmp",
         "[Daemon]\nTimeout=5\n\n[Greeter][Wallpaper][org.kde.image][General]\n"
         "Image=file:///a%20b.bmp\n"},
        {"a key removed", "[Greeter]\nTheme=x\nWallpaperPlugin=org.kde.image\nOther=1\n", "Greeter",
         "WallpaperPlugin", std::nullopt, "[Greeter]\nTheme=x\nOther=1\n"},
        {"a group left empty goes, with the blank line before it",
         "[Greeter]\nTheme=x\n\n[Greeter][Wallpaper][org.kde.image][General]\nImage=a\n",
         kImageGroup, "Image", std::nullopt, "[Greeter]\nTheme=x\n"},
        {"a missing key removed: nothing changes", "[Greeter]\nTheme=x", "Greeter",
         "WallpaperPlugin", std::nullopt, "[Greeter]\nTheme=x"},
        {"a key of the same name in another group stays",
         "[Other]\nImage=keep\n[Greeter][Wallpaper][org.kde.image][General]\nImage=old\n",
         kImageGroup, "Image", "new",
         "[Other]\nImage=keep\n[Greeter][Wallpaper][org.kde.image][General]\nImage=new\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray after = WithKdeConfigValue(c.before, c.group, c.key, c.value);
        EXPECT_EQ(after, QByteArray(c.after));
        // Reading the key back has to give the value just set, or nullopt after a removal, so the
        // writer and the reader are held to the same idea of groups.
        EXPECT_EQ(KdeConfigValue(after, c.group, c.key), c.value);
    }
}

// The file starts with another wallpaper plugin and no group for the image plugin, so Show has to
// replace one key and add a group with two, and Restore has to undo both to reach the same bytes.
TEST(KdeLockScreen, ShowsTheImageStretchedAndGivesBackTheFileAsItWas) {
    const QString folder = QDir::homePath() + QStringLiteral("/kde config");
    const QByteArray original = "[Daemon]\nAutolock=false\n\n[Greeter]\nTheme=breeze\n"
                                "WallpaperPlugin=org.kde.potd\n\n"
                                "[Greeter][Wallpaper][org.kde.potd][General]\nProvider=apod\n";
    testsupport::WriteFile(folder + QStringLiteral("/kscreenlockerrc"), original);
    // The group may read and others may not, so a rewrite that narrowed the file to its owner or
    // opened it to everyone would fail one of the two permission checks below.
    QFile::setPermissions(folder + QStringLiteral("/kscreenlockerrc"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    desktop::KdeLockScreen lockScreen(folder);
    // Holds spaces and letters outside ASCII, so the URL has to be percent-encoded UTF-8: Æ
    // becomes %C3%86 and a space %20.
    const QString picture = QDir::homePath() + QStringLiteral("/Ærø data/Current Image.bmp");

    // Taken before Show, which overwrites the plugin's name. A null marks a key that the file
    // lacked, which Restore has to remove and not set empty; with both its keys gone, the image
    // group goes as well.
    const QString saved = lockScreen.Saved();
    EXPECT_EQ(saved,
              QStringLiteral(R"({"FillMode":null,"Image":null,"WallpaperPlugin":"org.kde.potd"})"));
    EXPECT_FALSE(lockScreen.Shows(picture));
    ASSERT_TRUE(lockScreen.Show(picture).Ok());
    EXPECT_TRUE(lockScreen.Shows(picture));
    const QByteArray shown = testsupport::ReadFile(lockScreen.FilePath());
    EXPECT_EQ(shown, "[Daemon]\nAutolock=false\n\n[Greeter]\nTheme=breeze\n"
                     "WallpaperPlugin=org.kde.image\n\n"
                     "[Greeter][Wallpaper][org.kde.potd][General]\nProvider=apod\n\n"
                     "[Greeter][Wallpaper][org.kde.image][General]\n"
                     "Image=file:///" +
                         QDir::homePath().mid(1).toUtf8() +
                         "/%C3%86r%C3%B8%20data/Current%20Image.bmp\nFillMode=0\n");
    // The file keeps its permissions.
    const QFile::Permissions permissions = QFileInfo(lockScreen.FilePath()).permissions();
    EXPECT_TRUE(permissions.testFlag(QFile::ReadGroup));
    EXPECT_FALSE(permissions.testFlag(QFile::ReadOther));

    ASSERT_TRUE(lockScreen.Restore(saved).Ok());
    EXPECT_FALSE(lockScreen.Shows(picture));
    EXPECT_EQ(testsupport::ReadFile(lockScreen.FilePath()), original);
    EXPECT_FALSE(lockScreen.Restore(QStringLiteral("not json")).Ok());
}

TEST(KdeLockScreen, AFolderThatCannotHoldTheFileFailsWithTheReason) {
    // A regular file stands where the folder should be, so no file can be made under it whatever
    // the user's rights, root's included.
    const QString blocker = QDir::homePath() + QStringLiteral("/a file");
    testsupport::WriteFile(blocker, "x");
    desktop::KdeLockScreen lockScreen(blocker);
    const desktop::WallpaperStatus status = lockScreen.Show(QStringLiteral("/tmp/p.bmp"));
    EXPECT_FALSE(status.Ok());
    EXPECT_TRUE(status.reason.startsWith(QStringLiteral("Cannot write ")))
        << status.reason.toStdString();
    EXPECT_FALSE(desktop::KdeLockScreen(QString()).Show(QStringLiteral("/tmp/p.bmp")).Ok());
}

// The ubuntu:GNOME row has the colon-separated form of XDG_CURRENT_DESKTOP: a known desktop counts
// even when it is not the first entry.
TEST(LockScreenChoice, OnlyDesktopsWhoseLockScreenShowsAPictureHaveOne) {
    struct Case {
        const char* currentDesktop;
        const char* name; // the facility, or "" for none
    } const cases[] = {
        {"GNOME", "GSettings org.gnome.desktop.screensaver"},
        {"ubuntu:GNOME", "GSettings org.gnome.desktop.screensaver"},
        {"KDE", "kscreenlockerrc"},
        {"XFCE", ""},
        {"MATE", ""},
        {"X-Cinnamon", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentDesktop);
        const auto lockScreen = desktop::CreateLockScreenPicture(
            desktop::DesktopSession::From(QString::fromLatin1(c.currentDesktop), {}, {}));
        // No lock screen gives a null QString, which compares equal to the empty one made from "".
        EXPECT_EQ(lockScreen ? lockScreen->Name() : QString(), QString::fromLatin1(c.name));
    }
}

} // namespace
