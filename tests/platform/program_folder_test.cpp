#include "platform/program_folder.h"
#include "support/program_folder_override.h"
#include "support/temp_home.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Where the shipped data is found for a program in <home>/<layout's executable folder>.
TEST(ProgramFolder, InstalledProgramsFindTheirDataInTheShareFolderElseBesideThemselves) {
    const QString home = QDir::homePath();
    const struct {
        const char* what;
        const char* executable; // relative to the home folder
        const char* folders;    // made first, relative to the home folder, ';'-separated
        const char* file;       // a plain file made first, or nullptr
        const char* data;       // the data folder expected, relative to the home folder
    } cases[] = {
        {"installed", "usr/bin", "usr/bin;usr/share/vantrel-orbilune", nullptr,
         "usr/share/vantrel-orbilune"},
        {"build tree", "build", "build;share/other", nullptr, "build"},
        {"a file where the data folder would be", "opt/bin", "opt/bin;opt/share",
         "opt/share/vantrel-orbilune", "opt/bin"},
        {"a path with spaces", "my apps/bin", "my apps/bin;my apps/share/vantrel-orbilune", nullptr,
         "my apps/share/vantrel-orbilune"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& folder : QString::fromUtf8(c.folders).split(u';'))
            ASSERT_TRUE(QDir(home).mkpath(folder));
        if (c.file)
            testsupport::WriteFile(home + u'/' + QString::fromUtf8(c.file), "not a folder");
        const QString executable = home + u'/' + QString::fromUtf8(c.executable);
        const QString expected = home + u'/' + QString::fromUtf8(c.data);
        EXPECT_EQ(platform::DataFolderFor(executable), expected);
        const testsupport::ScopedProgramFolder override(executable);
        EXPECT_EQ(platform::GetDataFolder(), expected);
        EXPECT_EQ(platform::GetExecutableFolder(), executable);
    }
    EXPECT_EQ(platform::DataFolderFor(QString()), QString());
}

} // namespace
