// Choosing a layer's colour: the stored colour word and the dialog itself.

#include "ui/color_choice.h"

#include "ui/modal_answer.h"
#include "ui/ui_test_app.h"
#include <cstdint>

#include <QColorDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Red is in the lowest byte: 0x00808040 has red 0x40, green 0x80 and blue 0x80. Each pair is
// checked in both directions.
TEST(ColorChoice, TheStoredWordIsBlueGreenRed) {
    struct Case {
        uint32_t stored;
        QColor color;
    } cases[] = {
        {0x000000FFu, QColor(255, 0, 0)},        {0x00FF0000u, QColor(0, 0, 255)},
        {0x00808040u, QColor(0x40, 0x80, 0x80)}, {0x00C0C0C0u, QColor(0xC0, 0xC0, 0xC0)},
        {0x00000000u, QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorOfColorref(c.stored), c.color) << std::hex << c.stored;
        EXPECT_EQ(ColorrefOf(c.color), c.stored) << std::hex << c.stored;
    }
    // This is checked one way only, since the colour has no top byte to give back.
    EXPECT_EQ(ColorOfColorref(0xFF123456u), QColor(0x56, 0x34, 0x12)) << "top byte unread";
}

TEST(ColorChoice, OkStoresTheColourCancelKeepsItCustomColoursStay) {
    testsupport::EnsureWidgetApplication();
    QWidget parent;
    parent.show();
    uint32_t color = 0x00808040u;

    QColor start;
    const QColor custom(12, 34, 56);
    // The answer is set up before PickColor is called, because it has to act while that call is
    // waiting on the dialog.
    testsupport::AnswerModal<QColorDialog>([&](QColorDialog* dialog) {
        start = dialog->currentColor();
        EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
        // The user puts a colour among the custom colours, then picks another.
        dialog->setCurrentColor(custom);
        // The button adds the dialog's current colour, so the custom colour is set before the
        // click. It is found by its caption, which must contain "Custom".
        for (auto* button : dialog->findChildren<QPushButton*>()) {
            if (button->text().contains("Custom"))
                button->click();
        }
        dialog->setCurrentColor(QColor(0, 128, 255));
        dialog->accept();
    });
    ASSERT_TRUE(PickColor(&parent, color));
    EXPECT_EQ(start, QColor(0x40, 0x80, 0x80));
    // Red 0, green 128 and blue 255 make 0x00FF8000.
    EXPECT_EQ(color, 0x00FF8000u);

    bool customOffered = false;
    testsupport::AnswerModal<QColorDialog>([&](QColorDialog* dialog) {
        start = dialog->currentColor();
        // Every slot is searched, so the test does not depend on which one took the colour.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            customOffered |= QColorDialog::customColor(i) == custom;
        dialog->setCurrentColor(Qt::red);
        dialog->reject();
    });
    EXPECT_FALSE(PickColor(&parent, color));
    EXPECT_EQ(start, QColor(0, 128, 255));
    // Red was current when the dialog was rejected, yet the stored word is unchanged.
    EXPECT_EQ(color, 0x00FF8000u);
    EXPECT_TRUE(customOffered) << "custom colours last while the program runs";
}

} // namespace
