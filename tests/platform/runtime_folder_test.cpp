/*
 * Checks where per-user runtime files go and that the folders made for them are closed to other
 * users. RuntimeFolder is tried against good and bad values of XDG_RUNTIME_DIR, and a named lock
 * is then taken to show that the chosen folder works. The remaining tests cover a lock file
 * replaced by a link and the modes that MakeOwnFolder leaves on new and existing folders. All
 * paths lie below the home folder or the XDG folders.
 */
#include "platform/named_lock.h"
#include "platform/own_folder.h"
#include "platform/runtime_folder.h"
#include "platform/user_folders.h"

#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t ModeOf(const QString& path) {
    // lstat does not follow links, so a link in place of the folder would report its own mode and
    // not pass for a private folder.
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

QString Home() {
    return QDir::homePath();
}

TEST(RuntimeFolder, IsXdgRuntimeDirOnlyWhenThatIsAPrivateFolderOfTheUser) {
    const QString fallback = qEnvironmentVariable("XDG_CACHE_HOME") + "/vantrel-orbilune/runtime";
    struct Case {
        const char* name;
        const char* folder; // below the home; nothing: unset
        mode_t mode;        // for a folder made by the test
        bool link;          // the variable names a link to a private folder
        bool used;
    } cases[] = {
        {"private", "run-private", 0700, false, true},
        {"open to everyone, sticky", "run-open", 01777, false, false},
        {"readable by others", "run-readable", 0755, false, false},
        {"a link to a private folder", "run-link", 0700, true, false},
        {"missing", "run-missing", 0, false, false},
        {"unset", nullptr, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString named = c.folder ? Home() + '/' + c.folder : QString();
        // A mode of 0 marks the cases where the test makes nothing.
        if (c.mode) {
            const QString made = c.link ? named + "-target" : named;
            ASSERT_TRUE(QDir().mkpath(made));
            // mkpath is subject to the umask, so the exact mode has to be set afterwards.
            ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), c.mode), 0);
            if (c.link) {
                ASSERT_TRUE(QFile::link(made, named));
            }
        }
        // Declared before the lock, so it is destroyed after it: the variable still names the same
        // folder while the lock is released.
        const testsupport::ScopedEnv runtime(
            "XDG_RUNTIME_DIR",
            c.folder ? std::optional<QByteArray>(QFile::encodeName(named)) : std::nullopt);
        const QString folder = platform::RuntimeFolder();
        EXPECT_EQ(folder, c.used ? named + "/vantrel-orbilune" : fallback);
        EXPECT_EQ(ModeOf(folder), mode_t(0700));
        // For the link case this looks through the link, so it also shows that nothing was made in
        // the private target.
        if (!c.used && c.folder) {
            EXPECT_FALSE(QFileInfo::exists(named + "/vantrel-orbilune")) << "nothing is made there";
        }
        // A lock taken there is really held.
        const platform::NamedLock lock(QStringLiteral("Test Lock"));
        EXPECT_TRUE(lock.isHeld());
        EXPECT_TRUE(platform::NamedLockExists(QStringLiteral("Test Lock")));
    }
}

TEST(RuntimeFolder, ALockFilePlantedAsALinkIsNeverFollowed) {
    // The call also makes the folder, which must exist before the link can be put in it.
    const QString folder = platform::RuntimeFolder();
    const QString target = Home() + "/planted";
    // The link dangles on purpose: opening the lock file with creation allowed would follow it and
    // create the target, which the last check would see.
    ASSERT_TRUE(QFile::link(target, folder + "/Planted.lock"));
    const platform::NamedLock lock(QStringLiteral("Planted"));
    EXPECT_FALSE(lock.isHeld());
    EXPECT_FALSE(platform::NamedLockExists(QStringLiteral("Planted")));
    EXPECT_FALSE(QFileInfo::exists(target)) << "the link's target was created";
}

TEST(OwnFolder, IsMadePrivateWhateverTheUmask) {
    // With a umask of 0 no permission bits are taken away, so a folder made with the usual mode
    // 0777 would really be open to everyone.
    const mode_t old = ::umask(0);
    const QString folder = Home() + "/own/a/b";
    EXPECT_TRUE(platform::MakeOwnFolder(folder));
    // The parents created on the way are checked as well, not just the innermost folder.
    for (const QString& path : {Home() + "/own", Home() + "/own/a", folder})
        EXPECT_EQ(ModeOf(path), mode_t(0700)) << path.toStdString();
    // The user's data folder made for our files is private too.
    EXPECT_FALSE(platform::GetSpecialFolderPath(platform::SpecialFolder::LocalAppData).isEmpty());
    EXPECT_EQ(ModeOf(qEnvironmentVariable("XDG_DATA_HOME")), mode_t(0700));
    // One left open to everyone by an earlier run is closed again.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // The folder exists this time, so success must include tightening its mode from 0777 to 0700.
    EXPECT_TRUE(platform::MakeOwnFolder(folder));
    EXPECT_EQ(ModeOf(folder), mode_t(0700));
    ::umask(old);
}

} // namespace
