/*
 * Pins the text that CVOSettings::Dump() produces: field order, names and number formats. One test
 * compares the complete dump of a nearly new object, the other looks at values that do not fit
 * their field's usual range. Both go through setters and Dump() alone, without the registry file
 * or the log. A field added to the class's dump has to be added to the expected text and to the
 * count of line feeds as well.
 */
#include "settings/vo_settings.h"
#include "support/program_folder_override.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsDump, ListsTheFortySixFieldsInOrderWithTheirFormats) {
    // Set before the settings object is made, because its constructor builds the default data
    // paths from the program folder.
    testsupport::ScopedProgramFolder folder("/opt/app");
    CVOSettings s;
    // Exactly representable in binary, so the six decimals come out as -12.500000 without a
    // rounding tail.
    s.SetCenterLatitude(-12.5f);
    s.SetGeoLatitude("51.5");
    // The heading is followed by an empty line. Flags, numbers and colours are decimal, so the
    // borders' colour 0xFF0000 reads 16711680 and the zones' 0x808040 reads 8421440. Floats have
    // six decimals. An empty string still leaves the space after the equals sign.
    const QString expected = "CVOSettings Dump:\n\n"
                             "m_nProg = 0\n"
                             "m_bCancel = 0\n"
                             "m_csImg = /opt/app/Earth by day - ocean ice.jpg\n"
                             "m_csImg2 = /opt/app/Earth by night - city lights.jpg\n"
                             "m_dwNoonGMT = 0\n"
                             "m_dwUpdateFreq = 15\n"
                             "m_bDisabled = 0\n"
                             "m_bNoBootUpdate = 0\n"
                             "m_bTerminator = 1\n"
                             "m_dwMode = 1\n"
                             "m_dwMajorVer = 0\n"
                             "m_dwMinorVer = 0\n"
                             "m_dwCenterTime = 720\n"
                             "m_fCenterLatitude = -12.500000\n"
                             "m_bFitScreen = 1\n"
                             "m_bRotate = 0\n"
                             "m_bDrawLocations = 0\n"
                             "m_csPathLocations = /opt/app/places.csv\n"
                             "m_crColorLocations = 255\n"
                             "m_csFontLocations = Verdana\n"
                             "m_dwFontSizeLocations = 8\n"
                             "m_bDrawBorders = 0\n"
                             "m_csPathBorders = /opt/app/Earth Borders.jpg\n"
                             "m_crColorBorders = 16711680\n"
                             "m_bDrawZones = 0\n"
                             "m_csPathZones = /opt/app/Time Zones.jpg\n"
                             "m_crColorZones = 8421440\n"
                             "m_bFontBoldLocations = 0\n"
                             "m_bFontItalicLocations = 0\n"
                             "m_dwMaxNightTrans = 25\n"
                             "m_fSunset = 6.000000\n"
                             "m_csOldSS = \n"
                             "m_bDrawClouds = 1\n"
                             "m_crColorClouds = 12632256\n"
                             "m_bGeoLocate = 0\n"
                             "m_csGeoName = You are here\n"
                             "m_bEnableLog = 0\n"
                             "m_bAltUpdate = 0\n"
                             "m_csFontZones = Verdana\n"
                             "m_dwFontSizeZones = 8\n"
                             "m_bFontBoldZones = 0\n"
                             "m_bFontItalicZones = 0\n"
                             "m_bAutoBM2 = 1\n"
                             "m_csGeoLatitude = 51.5\n"
                             "m_csGeoLongitude = \n"
                             "m_csOldLock = \n"
                             "m_dwMonitors = 1\n"
                             "m_bDrawMoon = 0\n"
                             "m_bDrawSunPoint = 0\n"
                             "m_dwMoonlightPercent = 0\n"
                             "m_bDrawAurora = 0\n"
                             "m_csAuroraURL = "
                             "https://services.swpc.noaa.gov/json/ovation_aurora_latest.json\n";
    EXPECT_EQ(s.Dump(), expected);
    // Two line feeds for the heading and one for each of the 52 fields.
    EXPECT_EQ(s.Dump().count(u'\n'), 54);
}

// The dump prints what is stored, with no clamping: the setters take any value, and limits apply
// when Validate runs. A flag of -1 is printed as its 32-bit pattern, 2^32 - 1 = 4294967295. The
// line feed in the searched text fixes where the number ends.
TEST(SettingsDump, PrintsSignedAndOutOfRangeValuesAsUnsigned) {
    CVOSettings s;
    s.SetDisabled(-1);
    s.SetCenterTime(4294967295u);
    EXPECT_TRUE(s.Dump().contains("m_bDisabled = 4294967295\n"));
    EXPECT_TRUE(s.Dump().contains("m_dwCenterTime = 4294967295\n"));
}

} // namespace
