// Font and colour choices: the character height rule, what the font dialog starts from, what a
// chosen font stores, and colours to and from the settings' 0x00BBGGRR.

#include "ui/color_choice.h"
#include "ui/font_choice.h"
#include "ui/ui_test_app.h"

#include <gtest/gtest.h>

namespace {

// The height is points * dpi / 72, rounded and made negative: 8 * 96 / 72 = 10.67 gives -11, and
// 10 * 96 / 72 = 13.33 gives -13.
TEST(FontChoice, TheCharacterHeightIsThePointSizeAtTheScreensResolution) {
    EXPECT_EQ(LogFontHeight(8, 96), -11);
    EXPECT_EQ(LogFontHeight(10, 96), -13);
    EXPECT_EQ(LogFontHeight(8, 120), -13);
    EXPECT_EQ(LogFontHeight(0, 96), 0);
}

// Bold becomes weight 700 and its absence 400. The resolution differs between the two fonts, but
// each keeps its stored point size.
TEST(FontChoice, TheDialogStartsFromTheStoredFont) {
    testsupport::EnsureWidgetApplication();
    const QFont bold = FontForDialog({"DejaVu Sans", 8, true, false}, 96);
    EXPECT_EQ(bold.family(), "DejaVu Sans");
    EXPECT_EQ(bold.pointSize(), 8);
    EXPECT_EQ(bold.weight(), 700);
    EXPECT_FALSE(bold.italic());
    const QFont italic = FontForDialog({"DejaVu Serif", 12, false, true}, 120);
    EXPECT_EQ(italic.weight(), 400);
    EXPECT_TRUE(italic.italic());
    EXPECT_EQ(italic.pointSize(), 12);

    // A face of any length is cut to fit; a size of 0 leaves the default size.
    const QFont longName = FontForDialog({QString(40, u'F'), 0, false, false}, 96);
    EXPECT_EQ(longName.family(), QString(kMaxFaceChars, u'F'));
    EXPECT_EQ(longName.pointSize(), QFont().pointSize());
}

// The size is first rounded to tenths of a point and then cut to whole points: 11.94 becomes 119
// tenths and 11, 11.96 becomes 120 tenths and 12, and 8.5 becomes 8. Only weight 700 itself counts
// as bold, so both 600 and 900 are stored as not bold. Oblique is stored as italic.
TEST(FontChoice, AChosenFontStoresWholePointsAndBoldOnlyAt700) {
    testsupport::EnsureWidgetApplication();
    const struct {
        qreal points;
        int weight;
        QFont::Style style;
        uint32_t storedPoints;
        bool bold, italic;
    } cases[] = {
        {10, 700, QFont::StyleNormal, 10, true, false},
        {8.5, 400, QFont::StyleNormal, 8, false, false},
        {11.94, 400, QFont::StyleItalic, 11, false, true},  // 119 tenths
        {11.96, 400, QFont::StyleOblique, 12, false, true}, // 120 tenths
        {9, 600, QFont::StyleNormal, 9, false, false},      // semibold
        {9, 900, QFont::StyleNormal, 9, false, false},      // black
    };
    for (const auto& c : cases) {
        QFont chosen("DejaVu Sans");
        chosen.setPointSizeF(c.points);
        chosen.setWeight(QFont::Weight(c.weight));
        chosen.setStyle(c.style);
        const LayerFont stored = LayerFontOf(chosen, 96);
        EXPECT_EQ(stored.face, "DejaVu Sans");
        EXPECT_EQ(stored.points, c.storedPoints) << c.points;
        EXPECT_EQ(stored.bold, c.bold) << c.weight;
        EXPECT_EQ(stored.italic, c.italic) << c.style;
    }
}

// Only one bracketed part at the very end is dropped, so "Mono [B&H] [x]" keeps its first one.
// Brackets in the middle belong to the name.
TEST(FontChoice, FamiliesAreStoredWithoutTheirFoundry) {
    testsupport::EnsureWidgetApplication();
    const struct {
        const char* family;
        const char* stored;
    } cases[] = {{"URW Gothic [UKWN]", "URW Gothic"},
                 {"DejaVu Sans", "DejaVu Sans"},
                 {"Odd [Name] Sans", "Odd [Name] Sans"},
                 {"Mono [B&H] [x]", "Mono [B&H]"}};
    for (const auto& c : cases) {
        QFont font;
        font.setFamily(QString::fromUtf8(c.family));
        EXPECT_EQ(LayerFontOf(font, 96).face, QString::fromUtf8(c.stored)) << c.family;
    }
}

// Opening the dialog and accepting it must not shrink the font. Going through whole pixels could
// do that: 10 points at 96 dpi are 13 pixels, which is 9.75 points and would be cut to 9. Hence
// every size from 1 to 96 is tried at each resolution.
TEST(FontChoice, AnUnchangedChoiceKeepsTheStoredSize) {
    testsupport::EnsureWidgetApplication();
    for (int dotsPerInch : {72, 96, 120, 144, 192})
        for (uint32_t points = 1; points <= 96; ++points) {
            const LayerFont stored{"DejaVu Sans", points, false, false};
            EXPECT_EQ(LayerFontOf(FontForDialog(stored, dotsPerInch), dotsPerInch).points, points)
                << points << " points at " << dotsPerInch << " dpi";
        }
}

TEST(ColorChoice, ColourrefIsBlueGreenRed) {
    EXPECT_EQ(ColorOfColorref(0x00563412u), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(ColorrefOf(QColor(0x12, 0x34, 0x56)), 0x00563412u);
    // The alpha of 0x80 is dropped and does not land in the high byte.
    EXPECT_EQ(ColorrefOf(QColor(0x12, 0x34, 0x56, 0x80)), 0x00563412u) << "no transparency";
    EXPECT_EQ(ColorOfColorref(0xFF000000u), QColor(0, 0, 0)) << "the high byte is ignored";
}

} // namespace
