/*
 * Checks the paths built for the program's pictures, its data files, the desktop and the
 * wallpapers, and which folders the calls create on the way. The inputs are the program folder,
 * overridden for a scope, and the HOME and XDG variables, read from the environment.
 */
#include "settings/file_locations.h"
#include "support/program_folder_override.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using testsupport::ScopedProgramFolder;

namespace {

TEST(FileLocations, MonthlyImagesLieInTheBm2FolderOfTheProgram) {
    {
        ScopedProgramFolder folder("/opt/app");
        EXPECT_EQ(GetBM2MonthPath(1), "/opt/app/bm2/01.jpg");
        EXPECT_EQ(GetBM2MonthPath(3), "/opt/app/bm2/03.jpg");
        EXPECT_EQ(GetBM2MonthPath(12), "/opt/app/bm2/12.jpg");
    }
    // Without a program folder the result is empty, not a path such as /bm2/01.jpg at the root.
    ScopedProgramFolder none("");
    EXPECT_EQ(GetBM2MonthPath(1), "");
}

TEST(FileLocations, TheFirstAppDataPathMakesBothFolders) {
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_EQ(GetAppDataFilePath("clouds.jpg"), data + "/Vantrel Software/Orbilune/clouds.jpg");
    EXPECT_TRUE(QFileInfo(data + "/Vantrel Software/Orbilune").isDir());
    EXPECT_EQ(GetAppDataFilePath("bm2xform.jpg"), data + "/Vantrel Software/Orbilune/bm2xform.jpg");
}

TEST(FileLocations, WithoutADataFolderTheBareNameIsUsed) {
    const QString home = qEnvironmentVariable("HOME");
    // A file stands where a parent folder would be needed, so creating the data folder fails
    // whatever the user's rights.
    testsupport::WriteFile(home + "/blocked", "a file, not a folder");
    qputenv("XDG_DATA_HOME", (home + "/blocked/share").toLocal8Bit());
    EXPECT_EQ(GetAppDataFilePath("clouds.jpg"), "clouds.jpg");
    EXPECT_EQ(GetWallpaperFolderPath(), "");
}

TEST(FileLocations, TheDesktopAndWallpaperFoldersFollowTheXdgSettings) {
    const QString home = qEnvironmentVariable("HOME");
    EXPECT_EQ(GetDesktopFolderPath(), home + "/Desktop");
    EXPECT_EQ(GetWallpaperFolderPath(), qEnvironmentVariable("XDG_DATA_HOME") + "/backgrounds");
    EXPECT_TRUE(QFileInfo(home + "/Desktop").isDir());

    testsupport::WriteFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs",
                           "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    // The same call now gives another folder: the XDG file is read again, and $HOME in it is
    // expanded.
    EXPECT_EQ(GetDesktopFolderPath(), home + "/Schreibtisch");
}

} // namespace
