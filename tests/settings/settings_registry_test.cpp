/*
 * Checks how CVOSettings loads from and saves to the registry file, called the hive here, which is
 * a text file of one key line followed by value lines. Most tests write a hive by hand, call
 * LoadFromRegistry, then look at the object, or save and look at the file's bytes. SaveToRegistry
 * covers all settings, while SaveChangesToRegistry writes what differs from an object loaded
 * earlier, so that programs running side by side keep each other's values. The remaining tests
 * cover damaged files, overlong strings, data files that have moved, saves that fail and a hive
 * reached through a link.
 */
#include "platform/file_name.h"
#include "platform/registry.h"
#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"
#include "support/program_folder_override.h"
#include "support/temp_home.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <climits>
#include <functional>
#include <sys/stat.h>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using testsupport::ReadFile;
using testsupport::ScopedProgramFolder;
using testsupport::WriteFile;

namespace {

QString HivePath() {
    return platform::RegistryHivePath();
}

// A hive holding the settings key with these value lines.
void WriteSettingsHive(const QByteArray& valueLines) {
    // The backslashes are doubled for C++ alone; the file has single ones. The key line is written
    // even when there are no values, and each value line has to bring its own line feed.
    WriteFile(HivePath(), "[Software\\Vantrel\\Vantrel Orbilune]\n" + valueLines);
}

// A file that ends in a line feed gives an empty last entry, which the line counts below include.
QList<QByteArray> HiveLines() {
    return ReadFile(HivePath()).split('\n');
}

TEST(SettingsRegistry, FirstRunHasTheDefaultsAndTheFirstSaveWritesEveryValueInOrder) {
    ScopedProgramFolder folder("/opt/app");
    CVOSettings s;
    s.LoadFromRegistry();
    EXPECT_EQ(s.GetNewMode(), 1u);
    EXPECT_EQ(s.GetUpdateFreq(), 15u);
    s.SaveToRegistry();

    // These are 51 values in the order a save adds them to an empty file. Numbers are hex: 0x2d0
    // is 720 and 0x19 is 25. The two decimals are kept as text with two places. The mode is
    // written under both Mode and NewMode, the program's version is written although a new object
    // holds 0, and the cancel flag is left out.
    const QList<QByteArray> expected = {
        "[Software\\Vantrel\\Vantrel Orbilune]",
        "\"FontSizeZones\"=dword:00000008",
        "\"NoonUCTPixel\"=dword:00000000",
        "\"UpdateFreqMins\"=dword:0000000f",
        "\"Mode\"=dword:00000001",
        "\"NewMode\"=dword:00000001",
        "\"Disabled\"=dword:00000000",
        "\"NoBootUpdate\"=dword:00000000",
        "\"Terminator\"=dword:00000001",
        "\"SrcImgPath\"=\"/opt/app/Earth by day - ocean ice.jpg\"",
        "\"Src2ImgPath\"=\"/opt/app/Earth by night - city lights.jpg\"",
        "\"FitScreen\"=dword:00000001",
        "\"Rotate\"=dword:00000000",
        "\"CenterTime\"=dword:000002d0",
        "\"DrawLocations\"=dword:00000000",
        "\"ColorLocations\"=dword:000000ff",
        "\"FontSizeLocations\"=dword:00000008",
        "\"DrawBorders\"=dword:00000000",
        "\"GeoLocate\"=dword:00000000",
        "\"ColorBorders\"=dword:00ff0000",
        "\"DrawZones\"=dword:00000000",
        "\"ColorZones\"=dword:00808040",
        "\"DrawClouds\"=dword:00000001",
        "\"ColorClouds\"=dword:00c0c0c0",
        "\"FontBoldLocations\"=dword:00000000",
        "\"FontItalicLocations\"=dword:00000000",
        "\"MaxNightTrans\"=dword:00000019",
        "\"AutoBM2\"=dword:00000001",
        "\"EnableLog\"=dword:00000000",
        "\"AltUpdate\"=dword:00000000",
        "\"FontBoldZones\"=dword:00000000",
        "\"FontItalicZones\"=dword:00000000",
        "\"FontZones\"=\"Verdana\"",
        "\"PathLocations\"=\"/opt/app/places.csv\"",
        "\"PathBorders\"=\"/opt/app/Earth Borders.jpg\"",
        "\"PathZones\"=\"/opt/app/Time Zones.jpg\"",
        "\"FontLocations\"=\"Verdana\"",
        "\"OldSS\"=\"\"",
        "\"GeoName\"=\"You are here\"",
        "\"CenterLatitude\"=\"0.00\"",
        "\"Sunset\"=\"6.00\"",
        "\"MajorVer\"=dword:00000002",
        "\"MinorVer\"=dword:00000016",
        "\"GeoLatitude\"=\"\"",
        "\"GeoLongitude\"=\"\"",
        "\"OldLock\"=\"\"",
        "\"Monitors\"=dword:00000001",
        "\"DrawMoon\"=dword:00000000",
        "\"DrawSunPoint\"=dword:00000000",
        "\"MoonlightPercent\"=dword:00000000",
        "\"DrawAurora\"=dword:00000000",
        "\"AuroraURL\"=\"https://services.swpc.noaa.gov/json/ovation_aurora_latest.json\"",
        "",
    };
    EXPECT_EQ(HiveLines(), expected);
}

struct MigrationCase {
    const char* values;
    uint32_t newMode;
};

// When MajorVer is missing or 0, the stored NewMode is ignored and Disabled decides: 0 gives mode
// 1, any other value gives mode 0. In the second case a NewMode of 3 therefore loads as 1, and in
// the last a Disabled of 5 loads as 0. With MajorVer 2 the stored NewMode counts, even next to
// Disabled set to 1.
TEST(SettingsRegistry, SettingsOfEarlierVersionsTakeTheirModeFromDisabled) {
    const MigrationCase cases[] = {
        {"\"Disabled\"=dword:00000001\n", 0},
        {"\"Disabled\"=dword:00000000\n\"NewMode\"=dword:00000003\n", 1},
        {"\"MajorVer\"=dword:00000002\n\"NewMode\"=dword:00000003\n\"Disabled\"=dword:00000001\n",
         3},
        {"\"MajorVer\"=dword:00000000\n\"NewMode\"=dword:00000002\n\"Disabled\"=dword:00000005\n",
         0},
    };
    for (const auto& c : cases) {
        WriteSettingsHive(c.values);
        CVOSettings s;
        s.LoadFromRegistry();
        EXPECT_EQ(s.GetNewMode(), c.newMode) << c.values;
    }
}

TEST(SettingsRegistry, LoadedValuesAreNormalisedAndValidated) {
    ScopedProgramFolder folder("/opt/app");
    // MajorVer 2 keeps the conversion of earlier versions out of this test.
    WriteSettingsHive("\"MajorVer\"=dword:00000002\n"
                      "\"Terminator\"=dword:00000007\n"
                      "\"UpdateFreqMins\"=dword:00000000\n"
                      "\"CenterLatitude\"=\"200\"\n"
                      "\"Sunset\"=\"east\"\n"
                      "\"Mode\"=dword:00000000\n"
                      "\"PathZones\"=\"\"\n"
                      "\"ColorZones\"=dword:00000001\n");
    CVOSettings s;
    s.LoadFromRegistry();
    EXPECT_EQ(s.GetTerminator(), 1);
    EXPECT_EQ(s.GetUpdateFreq(), 1u);
    EXPECT_EQ(s.GetCenterLatitude(), 180.0f);
    // Text that is no number loads as 0, not as the default of 6.
    EXPECT_EQ(s.GetSunset(), 0.0f);
    // The stored Mode of 0 does not come through; without a NewMode value the mode stays at its
    // default of 1.
    EXPECT_TRUE(s.Dump().contains("\nm_dwMode = 1\n"));
    EXPECT_EQ(s.GetPathZones(), "/opt/app/Time Zones.jpg");
    // The stored colour of 1 goes together with the empty path, as Validate restores both.
    EXPECT_EQ(s.GetColorZones(), 0x00808040u);
}

TEST(SettingsRegistry, UpdatePeriodsBeyondADayAreCutToADay) {
    const struct {
        const char* word;
        // 0x5a0 is 1440, the minutes of a day, and passes unchanged; 0x5a1 is 1441 and is cut.
        uint32_t kept;
    } cases[] = {{"00000001", 1}, {"000005a0", 1440}, {"000005a1", 1440}, {"ffffffff", 1440}};
    for (const auto& c : cases) {
        WriteSettingsHive(QByteArray("\"UpdateFreqMins\"=dword:") + c.word + "\n");
        CVOSettings s;
        s.LoadFromRegistry();
        EXPECT_EQ(s.GetUpdateFreq(), c.kept) << c.word;
    }
}

TEST(SettingsRegistry, NamesInTheFileAreFoundWhateverTheirCase) {
    WriteFile(HivePath(), "[software\\vantrel\\VANTREL ORBILUNE]\n"
                          "\"drawclouds\"=dword:00000000\n"
                          "\"SUNSET\"=\"3.50\"\n");
    CVOSettings s;
    s.LoadFromRegistry();
    EXPECT_EQ(s.GetDrawClouds(), 0);
    EXPECT_EQ(s.GetSunset(), 3.5f);

    // The value has to change in the line that is already there. A search that minded the case
    // would miss "drawclouds" and add a second line of the same name.
    s.SetDrawClouds(1);
    s.SaveToRegistry();
    const QList<QByteArray> lines = HiveLines();
    ASSERT_EQ(lines.size(), 1 + 51 + 1) << "one section, 51 values, the final line feed";
    EXPECT_EQ(lines[0], "[software\\vantrel\\VANTREL ORBILUNE]");
    // The file's own spelling of the name and the line's place are kept; just the data is new.
    EXPECT_EQ(lines[1], "\"drawclouds\"=dword:00000001");
    EXPECT_EQ(lines[2], "\"SUNSET\"=\"3.50\"");
    EXPECT_EQ(lines[3], "\"FontSizeZones\"=dword:00000008") << "the others follow in save order";
}

struct DecimalCase {
    const char* text;
    float centerLatitude;
    float sunset;
};

// An infinity ends at the limit on its side, so "-1e999" gives -180 for the latitude and 0 for the
// sunset. "1e300" fits a double but not a float, whose largest value is about 3.4e38, and becomes
// infinite on the way down. "nan" cannot be clamped by comparing and comes out as 0.
TEST(SettingsRegistry, DecimalsBeyondRangeLoadAsInfinityAndAreClamped) {
    const DecimalCase cases[] = {
        {"1e999", 180.0f, 90.0f},                            // too large for a double
        {"-1e999", -180.0f, 0.0f}, {"1e300", 180.0f, 90.0f}, // too large for a float
        {"1e-999", 0.0f, 0.0f},                              // too small for a double
        {"nan", 0.0f, 0.0f},
    };
    for (const DecimalCase& c : cases) {
        WriteSettingsHive("\"CenterLatitude\"=\"" + QByteArray(c.text) + "\"\n\"Sunset\"=\"" +
                          QByteArray(c.text) + "\"\n");
        CVOSettings s;
        s.LoadFromRegistry();
        EXPECT_EQ(s.GetCenterLatitude(), c.centerLatitude) << c.text;
        EXPECT_EQ(s.GetSunset(), c.sunset) << c.text;
    }
}

TEST(SettingsRegistry, ValuesSurviveASaveAndALoad) {
    CVOSettings s;
    s.SetSunset(6.0f);
    s.SetCenterLatitude(-12.5f);
    // Quotes and a backslash would break the line apart if the file's escaping and its reverse did
    // not match; the comparison of the dumps below shows that they do.
    s.SetGeoName("Zürich \"home\" \\ office");
    s.SetColorBorders(0x00ABCDEF);
    s.SetFontBoldZones(1);
    s.SetGeoLatitude("-33.8688");
    // The spaces at both ends have to survive, since the position is kept as typed.
    s.SetGeoLongitude(" 151.2093 ");
    s.SetOldLock(R"({"picture-uri":"file:///a%20b.png","picture-options":null})");
    s.SetImg(platform::FileNameText("/maps/caf\xE9.jpg")); // a Latin-1 file name
    s.SaveToRegistry();
    const QByteArray hive = ReadFile(HivePath());
    EXPECT_TRUE(hive.contains("\"Sunset\"=\"6.00\"\n"));
    EXPECT_TRUE(hive.contains("\"CenterLatitude\"=\"-12.50\"\n"));
    EXPECT_TRUE(hive.contains("\"GeoLatitude\"=\"-33.8688\"\n\"GeoLongitude\"=\" 151.2093 \"\n"
                              "\"OldLock\"=\"{\\\"picture-uri\\\":\\\"file:///a%20b.png\\\","
                              "\\\"picture-options\\\":null}\"\n"))
        << "the own position as typed, then the lock screen's old picture";
    // The byte 0xE9 alone is not valid UTF-8, so the file holds the four characters \xE9 in its
    // place.
    EXPECT_TRUE(hive.contains("\"SrcImgPath\"=\"/maps/caf\\xE9.jpg\"\n")) << "the file stays UTF-8";

    CVOSettings loaded;
    loaded.LoadFromRegistry();
    EXPECT_EQ(loaded.GetGeoLatitude(), "-33.8688");
    EXPECT_EQ(loaded.GetGeoLongitude(), " 151.2093 ");
    EXPECT_EQ(loaded.GetOldLock(), s.GetOldLock());
    QString day;
    loaded.GetImg(day);
    // Converting the loaded text back gives the original byte, so the file on disk can still be
    // opened.
    EXPECT_EQ(platform::FileNameBytes(day), QByteArray("/maps/caf\xE9.jpg"));
    // The version is the one difference: the saving object still holds 0 and 0, while the file got
    // 2 and 0x16, which is 22.
    EXPECT_EQ(loaded.Dump(), s.Dump().replace("m_dwMajorVer = 0\nm_dwMinorVer = 0",
                                              "m_dwMajorVer = 2\nm_dwMinorVer = 22"));
}

TEST(SettingsRegistry, ASaveAlwaysWritesThisProgramsVersion) {
    WriteSettingsHive("\"MajorVer\"=dword:00000001\n\"MinorVer\"=dword:00000005\n");
    CVOSettings s;
    s.LoadFromRegistry();
    EXPECT_TRUE(s.Dump().contains("m_dwMajorVer = 1\nm_dwMinorVer = 5\n"))
        << "the fields hold what was loaded";
    // The loaded 1 and 5 must not be written back, or the file would claim to come from an earlier
    // version.
    s.SaveToRegistry();
    EXPECT_TRUE(ReadFile(HivePath())
                    .contains("\"MajorVer\"=dword:00000002\n\"MinorVer\"=dword:00000016\n"));
}

// A process that has loaded the settings and saves one changed value when told.
class ChangeSaver {
public:
    // Returns once the tool has printed "loaded", so anything the test writes afterwards is
    // certain to come after that process's load.
    ChangeSaver(const char* name, const char* value) {
        m_process.start(QStringLiteral(SAVE_CHANGES_TOOL_PATH), {name, value});
        EXPECT_TRUE(m_process.waitForStarted());
        EXPECT_TRUE(m_process.waitForReadyRead(30000));
        EXPECT_EQ(m_process.readLine(), "loaded\n");
    }
    // The line on stdin is what the tool waits for. Save returns after the process has ended, so
    // two calls in a row give a fixed order of saves. The tool exits with 3 if the value is
    // refused or the save fails.
    void Save() {
        m_process.write("go\n");
        m_process.closeWriteChannel();
        ASSERT_TRUE(m_process.waitForFinished(30000));
        EXPECT_EQ(m_process.exitCode(), 0);
    }

private:
    QProcess m_process;
};

// Two processes load, each changes a different value, and they save in either order: the file
// keeps both, and what neither changed stays as it was, even a value neither could have known.
TEST(SettingsRegistry, SavesOfChangesFromTwoProcessesKeepEachOthersValues) {
    // Both orders are tried because the second to save is the one with an outdated copy of the
    // other's value.
    for (const bool nightFirst : {true, false}) {
        SCOPED_TRACE(nightFirst ? "night first" : "sunset first");
        WriteSettingsHive("\"MaxNightTrans\"=dword:00000019\n\"Sunset\"=\"6.00\"\n");
        ChangeSaver night("MaxNightTrans", "40");
        ChangeSaver sunset("Sunset", "8.5");
        // A third program's value, saved after both loaded.
        auto key = platform::RegistryKey::Create(CVOSettings::kRegistryKey);
        ASSERT_TRUE(key);
        // UpdateFreqMins was missing when both tools loaded, so they hold the default of 15.
        // Writing all their values would put 15 in place of this 60.
        key->SetDword(QStringLiteral("UpdateFreqMins"), 60);
        ASSERT_TRUE(key->Close());
        if (nightFirst) {
            night.Save();
            sunset.Save();
        } else {
            sunset.Save();
            night.Save();
        }
        CVOSettings s;
        s.LoadFromRegistry();
        EXPECT_EQ(s.GetMaxNightTrans(), 40u);
        EXPECT_FLOAT_EQ(s.GetSunset(), 8.5f);
        EXPECT_EQ(s.GetUpdateFreq(), 60u);
        const QByteArray hive = ReadFile(HivePath());
        EXPECT_TRUE(hive.contains("\"MinorVer\"=dword:00000016\n")) << "with the version";
        // DrawClouds was never in the file, so finding it would mean that a save had written
        // defaults nobody changed.
        EXPECT_FALSE(hive.contains("DrawClouds")) << "nothing else is written";
    }
}

// A save of changes where nothing changed leaves the file alone, down to its time stamp; one
// whose only change is below what the file keeps (a third decimal) too.
TEST(SettingsRegistry, ASaveOfNoChangesWritesNothing) {
    WriteSettingsHive("\"Sunset\"=\"6.00\"\n");
    const QByteArray before = ReadFile(HivePath());
    // The inode and the time stamp are compared besides the content: a new inode would show a file
    // replaced by an equal copy, a new time one rewritten in place.
    struct stat was {};
    ASSERT_EQ(::stat(QFile::encodeName(HivePath()).constData(), &was), 0);
    CVOSettings loaded;
    loaded.LoadFromRegistry();
    CVOSettings s;
    s.CopyFrom(loaded);
    EXPECT_TRUE(s.SaveChangesToRegistry(loaded));
    // Saved with two decimals, 6.001 becomes "6.00", the text that was loaded, so it does not
    // count as a change.
    s.SetSunset(6.001f);
    EXPECT_TRUE(s.DifferingValues(loaded).isEmpty());
    EXPECT_TRUE(s.SaveChangesToRegistry(loaded));
    struct stat now {};
    ASSERT_EQ(::stat(QFile::encodeName(HivePath()).constData(), &now), 0);
    EXPECT_EQ(ReadFile(HivePath()), before);
    EXPECT_EQ(now.st_ino, was.st_ino);
    EXPECT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
    s.SetSunset(7.0f);
    // The list gives the names used in the registry file, not those of the class's fields.
    EXPECT_EQ(s.DifferingValues(loaded), QStringList{"Sunset"});
}

TEST(SettingsRegistry, ADamagedHiveLoadsWhatItCanAndKeepsTheRestOnTheNextSave) {
    // Ten mebibytes, far beyond the 4095 characters that a string setting may have when loaded.
    const QByteArray hugeValue = "\"SrcImgPath\"=\"" + QByteArray(10 * 1024 * 1024, 'x') + "\"\n";
    static const char junk[] = "\x7f\x45\x4c\x46\x02\x01\x01\x00\xff\xfe garbage\n";
    // The length comes from the array because the junk contains a NUL, where a conversion from a C
    // string would stop. One is taken off for the literal's own terminator.
    const QByteArray junkLine(junk, sizeof junk - 1);
    QByteArray damaged = "; hand-written note\n"
                         "\"Stray\"=dword:00000001\n"
                         "[Software\\Vantrel\\Vantrel Orbilune]\n"
                         "\"UpdateFreqMins\"=dword:0000002d\n" +
                         junkLine +
                         "\"DrawBorders\"=\"yes\"\n"   // wrong type
                         "\"Sunset\"=dword:00000003\n" // wrong type
                         "\"GeoName\"=\"Home\"\n" +
                         hugeValue + "\"FontZones\"=\"Dej"; // truncated last line
    WriteSettingsHive(QByteArray());
    WriteFile(HivePath(), damaged);

    ScopedProgramFolder folder("/opt/app");
    CVOSettings s;
    s.LoadFromRegistry();
    // 0x2d is 45. This line stands before the junk and GeoName after it, so a bad line must not
    // end the reading.
    EXPECT_EQ(s.GetUpdateFreq(), 45u);
    EXPECT_EQ(s.GetGeoName(), "Home");
    // A value of the wrong type counts as missing: the field keeps its default and the text is not
    // converted.
    EXPECT_EQ(s.GetDrawBorders(), 0);
    EXPECT_EQ(s.GetSunset(), 6.0f);
    // Without its closing quote the last line is not a value, so the half-written "Dej" is not
    // taken for a font.
    EXPECT_EQ(s.GetFontZones(), "Verdana");
    QString img;
    s.GetImg(img);
    EXPECT_EQ(img, "/opt/app/Earth by day - ocean ice.jpg");

    s.SaveToRegistry();
    const QByteArray saved = ReadFile(HivePath());
    // Lines that could not be read are kept byte for byte. The truncated one just gains a line
    // feed, so that a line added behind it does not run into it.
    for (const QByteArray& kept : {QByteArray("; hand-written note\n\"Stray\"=dword:00000001\n"),
                                   junkLine, QByteArray("\"FontZones\"=\"Dej\n")})
        EXPECT_TRUE(saved.contains(kept)) << kept.toStdString();
    EXPECT_TRUE(saved.contains(hugeValue)) << "a path too long to load stays as it was";
    // Here the name was readable and just the type was wrong, so the save puts the right type in
    // its place.
    EXPECT_TRUE(saved.contains("\"DrawBorders\"=dword:00000000\n"));
}

// A program folder holding the data files that ship with the program.
void ShipDataFiles(const QString& programFolder) {
    // These have to be the names in the default paths, because a data file that is gone is looked
    // for by its name in the current program folder.
    for (const char* name : {"Earth by day - ocean ice.jpg", "Earth by night - city lights.jpg",
                             "places.csv", "Earth Borders.jpg", "Time Zones.jpg"})
        WriteFile(programFolder + '/' + name, "shipped");
}

// The messages of the diagnostic log, without their time stamps.
QStringList LogMessages() {
    QStringList messages;
    // Cuts off the 25 characters of time stamp and skips the empty piece after the last line feed.
    for (const QByteArray& line : ReadFile(GetLogFilePath()).split('\n')) {
        if (!line.isEmpty())
            messages << QString::fromUtf8(line.mid(25));
    }
    return messages;
}

// A stored path is replaced when its file is gone and a file of the same name is in the current
// program folder. Three of the five paths meet both conditions. The chosen places file shares its
// name with a shipped one but still exists, and the chosen borders picture is gone but has a name
// that does not ship, so both stay.
TEST(SettingsRegistry, DataPathsLeftByAProgramFolderThatIsGoneFindTheShippedFiles) {
    QTemporaryDir clone, installed, mine;
    ShipDataFiles(clone.path());
    ShipDataFiles(installed.path());
    const QString myPlaces = mine.path() + "/places.csv";
    const QString myBorders = mine.path() + "/Earth Borders, mine.jpg"; // since deleted
    WriteFile(myPlaces, "Home,1,1\n");
    {
        // The first start, from a clone, stores the clone's paths; two files are then chosen.
        ScopedProgramFolder folder(clone.path());
        CVOSettings s;
        s.LoadFromRegistry();
        // Saved along with the paths, so that the loads further down have logging on and report
        // what they replace.
        s.SetEnableLog(1);
        s.SetPathLocations(myPlaces);
        s.SetPathBorders(myBorders);
        s.SaveToRegistry();
    }
    // Installed elsewhere, and the clone deleted.
    ASSERT_TRUE(QDir(clone.path()).removeRecursively());
    // Taken before the next load and save, as the basis for the lines expected at the end.
    const QList<QByteArray> stored = HiveLines();
    ScopedProgramFolder folder(installed.path());

    CVOSettings s;
    s.LoadFromRegistry();
    QString img, img2;
    s.GetImg(img);
    s.GetImg2(img2);
    EXPECT_EQ(img, installed.path() + "/Earth by day - ocean ice.jpg");
    EXPECT_EQ(img2, installed.path() + "/Earth by night - city lights.jpg");
    EXPECT_EQ(s.GetPathZones(), installed.path() + "/Time Zones.jpg");
    EXPECT_EQ(s.GetPathLocations(), myPlaces) << "a chosen file that is there stays";
    EXPECT_EQ(s.GetPathBorders(), myBorders) << "nothing of its name ships";
    const auto moved = [&](const QString& setting, const QString& name) {
        return setting + " not found at " + clone.path() + '/' + name + ", using " +
               installed.path() + '/' + name + '.';
    };
    // In the order the settings are loaded. The borders picture has no message, although it is
    // missing, because nothing was put in its place.
    const QStringList logged = {moved("SrcImgPath", "Earth by day - ocean ice.jpg"),
                                moved("Src2ImgPath", "Earth by night - city lights.jpg"),
                                moved("PathZones", "Time Zones.jpg")};
    EXPECT_EQ(LogMessages(), logged);

    // The save stores the new paths in the lines of the old ones.
    s.SaveToRegistry();
    QList<QByteArray> expected = stored;
    // Just the folder part of a path may differ; the names, the order and the other values stay as
    // they were.
    for (QByteArray& line : expected)
        line.replace(clone.path().toUtf8(), installed.path().toUtf8());
    EXPECT_EQ(HiveLines(), expected);
    CVOSettings next;
    next.LoadFromRegistry();
    // The new paths exist, so a second load adds nothing and the log still holds the three
    // messages.
    EXPECT_EQ(LogMessages(), logged) << "nothing left to find";
}

TEST(SettingsRegistry, ASaveThatCannotWriteLeavesThePreviousHiveWholeAndSaysWhy) {
    CVOSettings s;
    // A recognisable text, to show that a save that succeeds does not touch the caller's string.
    QString error = "untouched";
    EXPECT_TRUE(s.SaveToRegistry(&error));
    EXPECT_EQ(error, "untouched");
    const QByteArray before = ReadFile(HivePath());
    const QString folder = QFileInfo(HivePath()).absolutePath();
    // The folder replaced by a file: nothing can be written there, not even by root.
    QFile::rename(folder, folder + ".moved");
    WriteFile(folder, "blocked");
    s.SetUpdateFreq(99);
    EXPECT_FALSE(s.SaveToRegistry(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, "untouched");
    // The file in the way must not be overwritten or removed by the failed save.
    EXPECT_EQ(ReadFile(folder), "blocked");
    QFile::remove(folder);
    QFile::rename(folder + ".moved", folder);
    // Put back in its place, the hive holds what it held before the failed save, without the new
    // period of 99.
    EXPECT_EQ(ReadFile(HivePath()), before);
}

// A file at a path of exactly `length` characters below `base`, in folders of 200 characters.
QString MakeFileAtLongPath(const QString& base, qsizetype length) {
    // The base has to be more than 5 characters shorter than the length asked for, to leave room
    // for the last slash and ".jpg".
    QString path = base;
    // Each round adds 201 characters and stops when at most 250 are missing, which keeps the file
    // name below Linux's limit of 255 bytes. From a base of 20 characters to 286, one round leaves
    // 65: a slash, 60 letters and ".jpg".
    while (length - path.size() > 250)
        path += u'/' + QString(200, u'd');
    QDir().mkpath(path);
    path += u'/' + QString(length - path.size() - 5, u'f') + QStringLiteral(".jpg");
    WriteFile(path, "picture");
    return path;
}

// Pairs a path's registry name with a way to read it, so that one loop can test them all.
struct PathSetting {
    const char* name;
    std::function<QString(const CVOSettings&)> get;
};

// The two picture getters fill an argument while the others return their text; the lambdas give
// them one shape.
const PathSetting kPathSettings[] = {
    {"SrcImgPath",
     [](const CVOSettings& s) {
         QString path;
         s.GetImg(path);
         return path;
     }},
    {"Src2ImgPath",
     [](const CVOSettings& s) {
         QString path;
         s.GetImg2(path);
         return path;
     }},
    {"PathLocations", [](const CVOSettings& s) { return s.GetPathLocations(); }},
    {"PathBorders", [](const CVOSettings& s) { return s.GetPathBorders(); }},
    {"PathZones", [](const CVOSettings& s) { return s.GetPathZones(); }},
};

// Writes the text without escaping, so it suits just names and paths free of quotes and
// backslashes.
QByteArray StringLine(const char* name, const QString& text) {
    return "\"" + QByteArray(name) + "\"=\"" + text.toUtf8() + "\"\n";
}

TEST(SettingsRegistry, PathsAsLongAsLinuxAllowsAreLoadedUsedAndKept) {
    QTemporaryDir installed, mine;
    ShipDataFiles(installed.path());
    ScopedProgramFolder folder(installed.path());
    // PATH_MAX counts the terminating NUL, so 4095 characters is the longest path the system
    // takes.
    for (const qsizetype length : {qsizetype(286), qsizetype(PATH_MAX - 1)}) {
        for (const PathSetting& setting : kPathSettings) {
            // The file is really created, so that the load has no missing file to replace by a
            // shipped one.
            const QString path = MakeFileAtLongPath(mine.path(), length);
            ASSERT_EQ(path.size(), length);
            WriteSettingsHive("\"MajorVer\"=dword:00000002\n" + StringLine(setting.name, path));
            CVOSettings s;
            s.LoadFromRegistry();
            EXPECT_EQ(setting.get(s), path) << setting.name << " of " << length << " characters";
            // The updater's start: load, save, load.
            s.SaveToRegistry();
            s.LoadFromRegistry();
            EXPECT_EQ(setting.get(s), path) << setting.name << " of " << length << " characters";
            EXPECT_TRUE(ReadFile(HivePath()).contains(StringLine(setting.name, path)))
                << setting.name << " of " << length << " characters";
        }
    }
}

TEST(SettingsRegistry, AStringTooLongToLoadIsLoggedAndStaysInTheFile) {
    // 4096 characters, one more than a string setting may have when loaded.
    const QString longName(PATH_MAX, u'n');
    const QString longPath = u'/' + QString(PATH_MAX + 10, u'p');
    WriteSettingsHive("\"EnableLog\"=dword:00000001\n" + StringLine("GeoName", longName) +
                      StringLine("SrcImgPath", longPath));
    ScopedProgramFolder folder("/opt/app");
    CVOSettings s;
    s.SetGeoName("previous");
    s.LoadFromRegistry();
    // An overlong string is skipped, not cut short: the object keeps what it held before the load,
    // here a name that is not the default.
    EXPECT_EQ(s.GetGeoName(), "previous");
    QString img;
    s.GetImg(img);
    EXPECT_EQ(img, "/opt/app/Earth by day - ocean ice.jpg");
    const QString note = " in the settings file is longer than 4095 characters: the setting keeps "
                         "its value, and the file keeps its text.";
    // The order is that of loading, since the file has GeoName first. The object had logging off
    // before the load, so the notes can just be written once EnableLog has been read.
    EXPECT_EQ(LogMessages(), QStringList({"SrcImgPath" + note, "GeoName" + note}));

    // Saves (the updater's start saves at once) leave both lines as they are.
    s.SaveToRegistry();
    s.LoadFromRegistry();
    s.SaveToRegistry();
    const QByteArray saved = ReadFile(HivePath());
    // The object held "previous" all along; writing it out would have destroyed the user's longer
    // text.
    EXPECT_TRUE(saved.contains(StringLine("GeoName", longName)));
    EXPECT_TRUE(saved.contains(StringLine("SrcImgPath", longPath)));

    // A value the user sets replaces it.
    s.SetGeoName("Home");
    s.SaveToRegistry();
    EXPECT_TRUE(ReadFile(HivePath()).contains(StringLine("GeoName", "Home")));
    // Setting one value gives up the kept text of that value alone; the overlong picture path is
    // still there.
    EXPECT_TRUE(ReadFile(HivePath()).contains(StringLine("SrcImgPath", longPath)));
}

TEST(SettingsRegistry, TheUpdatersStartLeavesALinkedSettingsFileAsItIs) {
    // A dotfile manager keeps the settings file elsewhere, with a mode of its choosing.
    {
        // The first save fills the file with all values, so that the later load and save have
        // nothing to change.
        CVOSettings s;
        s.LoadFromRegistry();
        ASSERT_TRUE(s.SaveToRegistry());
    }
    const QString kept = qEnvironmentVariable("HOME") + "/dotfiles-registry";
    ASSERT_TRUE(QFile::rename(HivePath(), kept));
    ASSERT_TRUE(QFile::link(kept, HivePath()));
    // A mode chosen to be told apart from one that a newly created file might get.
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    const QByteArray before = ReadFile(kept);
    const QDateTime modified = QFileInfo(kept).lastModified();

    CVOSettings s; // as the updater starts
    s.LoadFromRegistry();
    EXPECT_TRUE(s.SaveToRegistry());
    s.LoadFromRegistry();
    // Replacing the hive by renaming a new file over it would turn the link into a plain file and
    // cut it off from the kept one.
    EXPECT_TRUE(QFileInfo(HivePath()).isSymLink());
    EXPECT_EQ(ReadFile(kept), before);
    EXPECT_EQ(QFileInfo(kept).lastModified(), modified) << "nothing was written";

    // A real change has to pass through the link: the kept file gets the new value, 0x2d for 45,
    // and the link remains.
    s.SetUpdateFreq(45);
    EXPECT_TRUE(s.SaveToRegistry());
    EXPECT_TRUE(QFileInfo(HivePath()).isSymLink());
    EXPECT_TRUE(ReadFile(kept).contains("\"UpdateFreqMins\"=dword:0000002d\n"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &info), 0);
    // The mask drops the bits for the file type and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "its mode stays";
}

} // namespace
