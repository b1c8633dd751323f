/*
 * Checks CVOSettings as an object in memory: its defaults, the limits Validate applies, what
 * copying and resetting leave alone, reading during a write from another thread, and setting a
 * value by name from text. Setters store what they are given, so a value out of range stays until
 * Validate is called. The default data paths come from the program folder at construction, so the
 * tests that look at paths fix the folder first. Fields without a getter in use here are read
 * through Dump().
 */
#include "settings/vo_settings.h"
#include "support/program_folder_override.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <thread>

using testsupport::ScopedProgramFolder;

namespace {

TEST(SettingsObject, ANewObjectHoldsTheDefaults) {
    ScopedProgramFolder folder("/opt/app");
    CVOSettings s;
    // The two picture paths come back through a reference argument; the other strings are return
    // values.
    QString img, img2;
    s.GetImg(img);
    s.GetImg2(img2);
    EXPECT_EQ(img, "/opt/app/Earth by day - ocean ice.jpg");
    EXPECT_EQ(img2, "/opt/app/Earth by night - city lights.jpg");
    EXPECT_EQ(s.GetPathLocations(), "/opt/app/places.csv");
    EXPECT_EQ(s.GetPathBorders(), "/opt/app/Earth Borders.jpg");
    EXPECT_EQ(s.GetPathZones(), "/opt/app/Time Zones.jpg");
    EXPECT_EQ(s.GetUpdateFreq(), 15u);
    EXPECT_EQ(s.GetNewMode(), 1u);
    EXPECT_EQ(s.GetCenterTime(), 720u);
    EXPECT_EQ(s.GetSunset(), 6.0f);
    EXPECT_EQ(s.GetMaxNightTrans(), 25u);
    EXPECT_EQ(s.GetColorClouds(), 0x00C0C0C0u);
    EXPECT_EQ(s.GetColorLocations(), 0x000000FFu);
    EXPECT_EQ(s.GetColorBorders(), 0x00FF0000u);
    EXPECT_EQ(s.GetColorZones(), 0x00808040u);
    EXPECT_EQ(s.GetDrawClouds(), 1);
    EXPECT_EQ(s.GetAutoBM2(), 1);
    // The sky's layers are off until the user turns them on.
    EXPECT_EQ(s.GetDrawMoon(), 0);
    EXPECT_EQ(s.GetDrawSunPoint(), 0);
    EXPECT_EQ(s.GetMoonlightPercent(), 0u);
    EXPECT_EQ(s.GetDrawAurora(), 0);
    EXPECT_EQ(s.GetAuroraURL(), "https://services.swpc.noaa.gov/json/ovation_aurora_latest.json");
    EXPECT_EQ(s.GetTerminator(), 1);
    EXPECT_EQ(s.GetFitScreen(), 1);
    EXPECT_EQ(s.GetRotate(), 0);
    EXPECT_EQ(s.GetFontLocations(), "Verdana");
    EXPECT_EQ(s.GetFontSizeZones(), 8u);
    EXPECT_EQ(s.GetGeoName(), "You are here");
    EXPECT_EQ(s.GetGeoLatitude(), "");
    EXPECT_EQ(s.GetGeoLongitude(), "");
    EXPECT_EQ(s.GetOldSS(), "");
    // A new object has no version of its own; the numbers are filled in by a load.
    EXPECT_TRUE(s.Dump().contains("m_dwMajorVer = 0\nm_dwMinorVer = 0\n"));
}

TEST(SettingsObject, WithoutAProgramFolderTheDataPathsAreEmpty) {
    ScopedProgramFolder none("");
    CVOSettings s;
    // Both start as "x" to show that the getter overwrites its argument even when the path is
    // empty.
    QString img = "x", img2 = "x";
    s.GetImg(img);
    s.GetImg2(img2);
    EXPECT_EQ(img, "");
    EXPECT_EQ(img2, "");
    EXPECT_EQ(s.GetPathLocations(), "");
    EXPECT_EQ(s.GetPathBorders(), "");
    EXPECT_EQ(s.GetPathZones(), "");
    s.Validate(); // no folder: the empty zones path stays
    EXPECT_EQ(s.GetPathZones(), "");
}

TEST(SettingsObject, ValidateBringsEveryLimitedFieldIntoRange) {
    ScopedProgramFolder folder("/opt/app");
    CVOSettings s;
    s.SetUpdateFreq(0);
    // One past the upper limit, to catch a comparison that is off by one.
    s.SetCenterTime(1441);
    // Clamped to the nearer end, not wrapped round: -200.5 becomes -180, where wrapping would give
    // 159.5.
    s.SetCenterLatitude(-200.5f);
    s.SetSunset(95.0f);
    s.SetMaxNightTrans(150);
    s.SetNewMode(7);
    s.SetMonitors(3);
    s.SetMoonlightPercent(101);
    s.Validate();
    EXPECT_EQ(s.GetUpdateFreq(), 1u);
    EXPECT_EQ(s.GetCenterTime(), 1440u);
    EXPECT_EQ(s.GetCenterLatitude(), -180.0f);
    EXPECT_EQ(s.GetSunset(), 90.0f);
    EXPECT_EQ(s.GetMaxNightTrans(), 100u);
    EXPECT_EQ(s.GetNewMode(), 3u);
    EXPECT_EQ(s.GetMonitors(), 2u);
    EXPECT_EQ(s.GetMoonlightPercent(), 100u);

    s.SetCenterTime(4294967295u); // -1 entered, stored unsigned
    s.SetCenterLatitude(200.0f);
    s.SetSunset(-1.0f);
    s.Validate();
    // The value is compared as unsigned, so an entered -1 ends at the upper limit and not at 0.
    EXPECT_EQ(s.GetCenterTime(), 1440u);
    EXPECT_EQ(s.GetCenterLatitude(), 180.0f);
    EXPECT_EQ(s.GetSunset(), 0.0f);

    // The limit itself is a valid value and has to come through unchanged.
    s.SetCenterTime(1440);
    s.SetFontSizeZones(0); // unlimited fields are taken as they are
    s.SetColorBorders(0xFFFFFFFF);
    s.Validate();
    EXPECT_EQ(s.GetCenterTime(), 1440u);
    EXPECT_EQ(s.GetFontSizeZones(), 0u);
    EXPECT_EQ(s.GetColorBorders(), 0xFFFFFFFFu);
}

// An empty path is what triggers the repair, and it resets the colour too, whatever colour was
// chosen. With a path set, the colour is not touched.
TEST(SettingsObject, ValidateRestoresAnEmptyZonesPathTogetherWithItsColour) {
    ScopedProgramFolder folder("/opt/app");
    CVOSettings s;
    s.SetColorZones(0x123456);
    s.Validate();
    EXPECT_EQ(s.GetColorZones(), 0x123456u) << "a set path keeps its colour";

    s.SetPathZones("");
    s.Validate();
    EXPECT_EQ(s.GetPathZones(), "/opt/app/Time Zones.jpg");
    EXPECT_EQ(s.GetColorZones(), 0x00808040u);
}

// The save path, the save width and the cancel flag belong to one object's current request, not to
// the user's settings. CopyFrom therefore keeps the target's own, and ResetToDefaults keeps the
// object's own.
TEST(SettingsObject, ResetAndCopyLeaveTheSaveRequestAlone) {
    ScopedProgramFolder folder("/opt/app");
    CVOSettings source, target;
    source.SetUpdateFreq(99);
    source.SetGeoName("Home");
    source.SetSunset(3.5f);
    source.SetCancel(1);
    target.m_csSavePath = "/tmp/out.jpg";
    target.m_nSaveWidth = 640;
    // The source's value is empty here, so this shows that a copy also carries empty strings over.
    target.SetOldSS("old.scr");

    target.CopyFrom(source);
    EXPECT_EQ(target.GetUpdateFreq(), 99u);
    EXPECT_EQ(target.GetGeoName(), "Home");
    EXPECT_EQ(target.GetSunset(), 3.5f);
    EXPECT_EQ(target.GetOldSS(), "");
    EXPECT_EQ(target.m_csSavePath, "/tmp/out.jpg");
    EXPECT_EQ(target.m_nSaveWidth, 640);
    EXPECT_TRUE(target.Dump().contains("m_bCancel = 0\n")) << "the cancel request is not copied";

    source.SetOldSS("old.scr");
    source.m_csSavePath = "/tmp/keep.jpg";
    source.ResetToDefaults();
    EXPECT_EQ(source.GetOldSS(), "");
    EXPECT_EQ(source.GetUpdateFreq(), 15u);
    EXPECT_EQ(source.m_csSavePath, "/tmp/keep.jpg");
    // The flag was set to 1 at the start and outlives the reset.
    EXPECT_TRUE(source.Dump().contains("m_bCancel = 1\n"));
}

TEST(SettingsObject, AReaderThreadAlwaysSeesWholeStrings) {
    // The render thread reads while the window thread writes; run under the sanitizers this
    // also shows any access that escapes the lock.
    CVOSettings s;
    // Two long texts of one repeated letter each: a mixture of both, or a text cut short, equals
    // neither.
    const QString a(200, u'a'), b(200, u'b');
    // Atomic because both threads use it; a plain bool would be a data race of the test's own.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i)
            s.SetGeoName(i % 2 ? a : b);
        done = true;
    });
    while (!done) {
        const QString name = s.GetGeoName();
        // The default name is allowed because the reader may get there before the first write.
        ASSERT_TRUE(name == a || name == b || name == "You are here");
    }
    // The writer holds references to the locals above, so it must have ended before they go out of
    // scope.
    writer.join();
}

} // namespace

namespace {

// One assignment by name: whether it is accepted, and the dump line expected after it. A null
// dumpLine is for names that match no setting, where there is no field to look at.
struct TextCase {
    const char* name;
    const char* text;
    bool accepted;
    const char* dumpLine; // what the dump shows afterwards
};

// The text has to be a number from start to end: "12abc", an empty text, "3,5" and "nan" are
// refused, as is 4294967296, one more than 32 bits hold. Flags turn any other number than 0 into
// 1, so "7" gives 1. Hex is taken with 0x or 0X. A refused text leaves the field as it was.
TEST(SettingsObject, SettingsCanBeSetByRegistryNameFromText) {
    const TextCase cases[] = {
        {"Terminator", "0", true, "m_bTerminator = 0"},
        {"Terminator", "7", true, "m_bTerminator = 1"},
        {"CenterTime", "720", true, "m_dwCenterTime = 720"},
        {"ColorBorders", "0xFF0000", true, "m_crColorBorders = 16711680"},
        {"ColorBorders", "0XfF", true, "m_crColorBorders = 255"},
        {"Sunset", "3.50", true, "m_fSunset = 3.500000"},
        {"CenterLatitude", "-12.5", true, "m_fCenterLatitude = -12.500000"},
        {"SrcImgPath", "/data/day.png", true, "m_csImg = /data/day.png"},
        {"GeoName", "", true, "m_csGeoName = "},
        {"GeoLatitude", "52.52", true, "m_csGeoLatitude = 52.52"},
        {"GeoLongitude", "east", true, "m_csGeoLongitude = east"}, // judged when drawn
        {"Monitors", "2", true, "m_dwMonitors = 2"},
        {"DrawMoon", "1", true, "m_bDrawMoon = 1"},
        {"DrawSunPoint", "1", true, "m_bDrawSunPoint = 1"},
        {"MoonlightPercent", "60", true, "m_dwMoonlightPercent = 60"},
        {"DrawAurora", "1", true, "m_bDrawAurora = 1"},
        {"AuroraURL", "http://127.0.0.1:9/a.json", true,
         "m_csAuroraURL = http://127.0.0.1:9/a.json"},
        {"NoonUCTPixel", "4294967295", true, "m_dwNoonGMT = 4294967295"},
        {"NoonUCTPixel", "4294967296", false, "m_dwNoonGMT = 0"},
        {"CenterTime", "-1", false, "m_dwCenterTime = 720"},
        {"CenterTime", "12abc", false, "m_dwCenterTime = 720"},
        {"CenterTime", "", false, "m_dwCenterTime = 720"},
        {"ColorBorders", "0x", false, "m_crColorBorders = 16711680"},
        {"Sunset", "3,5", false, "m_fSunset = 6.000000"},
        {"Sunset", "nan", false, "m_fSunset = 6.000000"},
        {"NoSuchSetting", "1", false, nullptr},
        {"terminator", "0", false, nullptr}, // names are exact
    };
    for (const auto& c : cases) {
        // A new object for each case, so that after a refusal the dump has to show the default.
        CVOSettings s;
        EXPECT_EQ(s.SetFromText(QString::fromUtf8(c.name), QString::fromUtf8(c.text)), c.accepted)
            << c.name << "=" << c.text;
        if (c.dumpLine) {
            // The added line feed makes the value match to its end; without it, the empty GeoName
            // would match any name.
            EXPECT_TRUE(s.Dump().contains(QString::fromUtf8(c.dumpLine) + '\n'))
                << c.name << "=" << c.text;
        }
    }
}

} // namespace
