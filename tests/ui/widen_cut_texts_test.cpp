// Texts cut by their template rectangle get the room they need, up to the next control.

#include "ui/widen_cut_texts.h"

#include "ui/page_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The controls are children of the dialog rather than of the group box, so the group can limit
// them just by its geometry.
TEST(WidenCutTexts, GrowsToTheTextButNotOverTheNextControlOrOutOfItsGroup) {
    testsupport::EnsureWidgetApplication();
    const DialogBaseUnits base{8, 16}; // 7 dialog units across are 14 pixels
    QWidget dialog;
    dialog.resize(400, 200);
    auto* group = new QGroupBox("Group", &dialog);
    group->setGeometry(10, 0, 300, 100);
    auto* free = new QCheckBox("A check box with a long text", &dialog);
    free->setGeometry(20, 20, 40, 20);
    auto* blocked = new QLabel("Another long text for a label", &dialog);
    blocked->setGeometry(20, 50, 40, 20);
    auto* button = new QPushButton("...", &dialog);
    // Spans y 45 to 75, so it shares a line with the label at 50 to 70 but not with the check box
    // at 20 to 40.
    button->setGeometry(100, 45, 20, 30);
    auto* fits = new QLabel("ok", &dialog);
    fits->setGeometry(20, 150, 200, 20);
    auto* outside = new QLabel(QString(80, u'W'), &dialog);
    outside->setGeometry(20, 170, 40, 20);

    WidenCutTexts(&dialog, base);
    // The group ends at 10 + 300 = 310; less the 14 pixel margin and the left edge at 20, at most
    // 276 remain. The size hint depends on the font, so either bound may decide.
    EXPECT_EQ(free->width(), std::min(free->sizeHint().width(), 310 - 14 - 20));
    EXPECT_GT(free->width(), 40);
    EXPECT_EQ(blocked->width(), 100 - 20) << "up to the button on its line";
    EXPECT_EQ(fits->width(), 200) << "a text that fits keeps its rectangle";
    EXPECT_EQ(outside->width(), 400 - 14 - 20) << "up to the dialog's margin";
    EXPECT_EQ(free->height(), 20);
}

} // namespace
