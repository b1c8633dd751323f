// What a writer killed half-way leaves beside a file, and what the next save clears.
#include "platform/atomic_file.h"

#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(RemoveStaleTemporaries, RemovesOnlyTheTemporariesOfItsOwnFile) {
    const QString folder = QDir::homePath() + "/store";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList files = {
        "registry",
        "registry.tmp-Ab12Cd", // a killed writer's: goes
        "registry.tmp-x9ZqW1", // likewise
        "registry.tmp-Ab12C",  // not a writer's: one character short
        "registry.tmp-Ab12Cd7",
        "registry.old",
        "other.tmp-Ab12Cd", // another file's
    };
    for (const QString& name : files)
        testsupport::WriteFile(folder + "/" + name, "values");
    platform::RemoveStaleTemporaries(folder + "/registry");
    EXPECT_EQ(FilesIn(folder), (QStringList{"other.tmp-Ab12Cd", "registry", "registry.old",
                                            "registry.tmp-Ab12C", "registry.tmp-Ab12Cd7"}));
}

TEST(RemoveStaleTemporaries, FollowsALinkToTheFileItNames) {
    // A dotfile manager's link: the writers write beside the file it names.
    const QString real = QDir::homePath() + "/dotfiles";
    const QString config = QDir::homePath() + "/config";
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QDir().mkpath(config));
    testsupport::WriteFile(real + "/registry", "values");
    ASSERT_TRUE(QFile::link(real + "/registry", config + "/registry"));
    testsupport::WriteFile(real + "/registry.tmp-Ab12Cd", "half");
    testsupport::WriteFile(config + "/registry.tmp-Ef34Gh", "not a writer's of this link");
    platform::RemoveStaleTemporaries(config + "/registry");
    EXPECT_EQ(FilesIn(real), QStringList{"registry"});
    EXPECT_EQ(FilesIn(config), (QStringList{"registry", "registry.tmp-Ef34Gh"}));
}

} // namespace
