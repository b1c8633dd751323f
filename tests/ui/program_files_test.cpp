#include "support/program_folder_override.h"
#include "support/qt_printers.h"
#include "ui/program_files.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The settings window starts the updater (and names it in the autostart entry) from the
// programs' folder, and opens help pages and icons from the data folder: the same folder in
// the build tree, bin and share/vantrel-orbilune when installed.
TEST(ProgramFiles, TheUpdaterComesFromTheProgramsFolderTheHelpFromTheDataFolder) {
    const QString home = QDir::homePath();
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("build")));
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("usr/share/vantrel-orbilune")));
    const struct {
        const char* executable;
        const char* data;
    } cases[] = {{"build", "build"}, {"usr/bin", "usr/share/vantrel-orbilune"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        const testsupport::ScopedProgramFolder folder(home + u'/' +
                                                      QString::fromUtf8(c.executable));
        const QString data = home + u'/' + QString::fromUtf8(c.data);
        EXPECT_EQ(MainProgramPath(), home + u'/' + QString::fromUtf8(c.executable) +
                                         QStringLiteral("/vantrel-orbilune"));
        EXPECT_EQ(HelpPagePath(QStringLiteral("general.htm")),
                  data + QStringLiteral("/help/general.htm"));
        EXPECT_EQ(ProgramFilePath(QStringLiteral("general.ico")),
                  data + QStringLiteral("/general.ico"));
    }
}

} // namespace
