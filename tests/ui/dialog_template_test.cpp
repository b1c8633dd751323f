// Dialog templates turned into widgets: the dialog-unit arithmetic and the builder.

#include "ui/dialog_builder.h"
#include "ui/dialog_units.h"
#include "ui/ui_test_app.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// MulDiv gives a * b / c rounded to the nearest whole number. The sign does not change the
// distance: 7.5 becomes 8 and -7.5 becomes -8. A divisor of 0 gives 0.
TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {7, 6, 4, 11},                  // 10.5 -> 11
        {5, 6, 4, 8},                   // 7.5 -> 8
        {-5, 6, 4, -8},                 // -7.5 -> -8
        {14, 13, 8, 23},                // 22.75 -> 23
        {8, 96, 72, 11},                // 10.67
        {8, 120, 72, 13}, {1, 1, 0, 0}, // no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

// Horizontal values are multiplied by base.x / 4 and vertical ones by base.y / 8. With a base of 6
// and 13, x = 7 gives 10.5 -> 11, y = 7 gives 11.375 -> 11, width 52 gives 78 and height 270 gives
// 438.75 -> 439.
TEST(DialogUnits, RectanglesScaleEachCoordinateOnItsOwn) {
    const DialogBaseUnits base{6, 13};
    EXPECT_EQ(DialogRectToPixels(QRect(7, 7, 52, 270), base), QRect(11, 11, 78, 439));
    EXPECT_EQ(DialogSizeToPixels(QSize(300, 270), base), QSize(450, 439));
    // One unit rounded on its own, halves up: 6/4 = 1.5 -> 2, 13/8 = 1.625 -> 2.
    EXPECT_EQ(HorizontalUnit(base), 2);
    EXPECT_EQ(VerticalUnit(base), 2);
    EXPECT_EQ(HorizontalUnit({7, 12}), 2); // 1.75
    EXPECT_EQ(VerticalUnit({7, 12}), 2);   // 1.5
    EXPECT_EQ(HorizontalUnit({5, 11}), 1); // 1.25
    EXPECT_EQ(VerticalUnit({5, 11}), 1);   // 1.375
}

TEST(DialogUnits, BaseUnitsGrowWithTheFont) {
    testsupport::EnsureWidgetApplication();
    QFont small = QApplication::font();
    small.setPixelSize(11);
    QFont large = small;
    large.setPixelSize(22);
    const DialogBaseUnits s = BaseUnitsOf(small), l = BaseUnitsOf(large);
    EXPECT_EQ(s.y, QFontMetrics(small).height());
    const int letters = QFontMetrics(small).horizontalAdvance(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // This is the average width of the 52 letters, rounded by integer arithmetic. A total of 338
    // gives 338 / 26 = 13, then 14 / 2 = 7 for an average of 6.5.
    EXPECT_EQ(s.x, (letters / 26 + 1) / 2);
    // Glyph widths and heights are rounded to whole pixels, so twice the font size gives only
    // about twice the units.
    EXPECT_NEAR(double(l.x) / s.x, 2.0, 0.35);
    EXPECT_NEAR(double(l.y) / s.y, 2.0, 0.35);
}

// Both Windows names give the application's font unchanged, with the template's 8 points ignored.
// Another face keeps its own name and the template's size.
TEST(DialogUnits, WindowsFontNamesMeanTheDesktopFont) {
    testsupport::EnsureWidgetApplication();
    DialogTemplate t{1, "", 10, 10, "MS Shell Dlg", 8, {}};
    EXPECT_EQ(DialogFont(t), QApplication::font());
    t.fontFace = "MS Sans Serif";
    EXPECT_EQ(DialogFont(t), QApplication::font());
    t.fontFace = "DejaVu Serif";
    EXPECT_EQ(DialogFont(t).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(DialogFont(t).pointSize(), 8);
}

// The tests below rely on this table's order and numbers. The group box and the label share
// kStaticId, so only the widget type tells them apart, and the label stands just before the edit
// that becomes its buddy.
constexpr DialogControl kControls[] = {
    {kStaticId, ControlKind::GroupBox, " Group ", 7, 35, 286, 48},
    {kStaticId, ControlKind::Static, "&Name:", 14, 50, 40, 8},
    {1038, ControlKind::Edit, "", 60, 48, 32, 14, ControlStyle::AutoHScroll},
    {1037, ControlKind::DropDownList, "", 100, 46, 150, 30, ControlStyle::VScroll},
    {1039, ControlKind::CheckBox, "&Check", 14, 70, 100, 10, ControlStyle::Disabled},
    {1044, ControlKind::PushButton, "...", 133, 177, 13, 14},
};
constexpr DialogTemplate kTemplate{500, "", 300, 270, "MS Shell Dlg", 8, kControls};

TEST(DialogBuilder, EveryControlIsNamedByItsIdAndPlacedInDialogUnits) {
    testsupport::EnsureWidgetApplication();
    QWidget page;
    const DialogBaseUnits base{6, 13};
    BuildDialogControls(&page, kTemplate, base);

    auto* group = FindControl<QGroupBox>(&page, kStaticId);
    ASSERT_NE(group, nullptr);
    // The blanks around the template's " Group " are not part of the title.
    EXPECT_EQ(group->title(), QStringLiteral("Group"));
    auto* edit = FindControl<QLineEdit>(&page, 1038);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(), DialogRectToPixels(QRect(60, 48, 32, 14), base));
    auto* check = FindControl<QCheckBox>(&page, 1039);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(check->text(), QStringLiteral("&Check"));
    auto* button = FindControl<QPushButton>(&page, 1044);
    ASSERT_NE(button, nullptr);
    // 133 * 6 / 4 = 199.5 -> 200, 177 * 13 / 8 = 287.625 -> 288, 13 * 6 / 4 = 19.5 -> 20 and 14 *
    // 13 / 8 = 22.75 -> 23.
    EXPECT_EQ(button->geometry(), QRect(200, 288, 20, 23));
    // The drop-down list's rectangle holds its open list; the box keeps its own height.
    auto* combo = FindControl<QComboBox>(&page, 1037);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(150, 75));
    // The template's 30 units are 48.75 -> 49 pixels, an upper limit for the closed box.
    EXPECT_LE(combo->height(), MulDiv(30, 13, 8));
    // A label with a mnemonic leads to the control after it; a control of another kind is
    // not found under the id.
    auto* label = page.findChild<QLabel*>(ControlName(kStaticId));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), edit);
    // Control 1044 exists but is a push button, so asking for a line edit gives null.
    EXPECT_EQ(FindControl<QLineEdit>(&page, 1044), nullptr);
    // Template order is the tab order.
    EXPECT_EQ(edit->nextInFocusChain(), combo);
}

// The callback is asked about the controls and returns null to leave one to the builder. A widget
// it returns takes the control's place.
TEST(DialogBuilder, APageMayMakeItsOwnWidgetForAControl) {
    testsupport::EnsureWidgetApplication();
    QWidget page;
    QWidget* own = nullptr;
    BuildDialogControls(&page, kTemplate, {6, 13},
                        [&own](const DialogControl& control, QWidget* parent) -> QWidget* {
                            if (control.id != 1038)
                                return nullptr;
                            own = new QLabel(parent);
                            return own;
                        });
    ASSERT_NE(own, nullptr);
    // The callback sets neither a name nor a geometry, so finding the widget by id and at its
    // place shows that the builder did both.
    EXPECT_EQ(FindControl(&page, 1038), own);
    EXPECT_EQ(own->geometry(), DialogRectToPixels(QRect(60, 48, 32, 14), {6, 13}));
}

} // namespace
