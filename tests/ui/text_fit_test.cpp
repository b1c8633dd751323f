// Texts wider than their template allows grow into free room or are condensed. Every rectangle
// here is made from the width the text needs in the font the machine resolves, so the tests
// hold whatever fonts are installed.

#include "ui/text_fit.h"
#include "ui/ui_test_app.h"

#include "support/qt_printers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Pixels a grown control keeps free before its neighbour or the dialog's edge.
constexpr int kGap = 2;

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::EnsureWidgetApplication();
        owner = std::make_unique<QWidget>();
        QFont font = dialog().font();
        font.setPixelSize(12);
        dialog().setFont(font);
    }
    // A control of `text` at `rect`; `Needed` tells its width before it is placed.
    template <class T> T* Add(const QString& text, const QRect& rect = {}) {
        auto* widget = new T(text, &dialog());
        widget->setGeometry(rect);
        return widget;
    }
    // The width `control`'s text needs in the font it resolved.
    static int Needed(const QWidget* control) { return control->sizeHint().width(); }
    std::unique_ptr<QWidget> owner;
    QWidget& dialog() { return *owner; }
};

TEST_F(TextFit, ALabelGrowsRightThenLeftAndStopsAtItsNeighbours) {
    auto* label = Add<QLabel>("Update Frequency:");
    const int needed = Needed(label);
    // Room for the text only with some to the left of where it begins.
    label->setGeometry(needed, 10, needed / 2, 14);
    auto* edit = Add<QLineEdit>("", {needed + needed * 3 / 4, 10, 50, 14});
    dialog().resize(needed * 4, 100);
    FitTextControls(&dialog());
    EXPECT_EQ(label->geometry().right(), edit->x() - 1 - kGap) << "a gap before the edit";
    EXPECT_EQ(label->width(), needed);
    EXPECT_EQ(label->font(), dialog().font()) << "not condensed";
}

TEST_F(TextFit, ACheckBoxNeverMovesLeftAndIsCondensedWhenShort) {
    auto* box = Add<QCheckBox>("Maximum night image transparency:");
    const int needed = Needed(box);
    box->setGeometry(40, 10, needed / 2, 18);
    auto* edit = Add<QLineEdit>("", {40 + needed * 3 / 4, 10, 50, 14});
    dialog().resize(needed * 4, 100);
    FitTextControls(&dialog());
    EXPECT_EQ(box->geometry().left(), 40);
    EXPECT_EQ(box->geometry().right(), edit->x() - 1 - kGap);
    EXPECT_LT(box->font().stretch(), 100);
    EXPECT_GE(box->font().stretch(), 85);
}

TEST_F(TextFit, InsideAGroupTheTextKeepsTheGroupsMargins) {
    auto* label = Add<QLabel>("A long text for a label in a group box", {20, 120, 30, 14});
    const int groupWidth = Needed(label) / 2;
    Add<QGroupBox>("Group", {0, 100, groupWidth, 80});
    Add<QLineEdit>("", {20, 150, 60, 14}); // the group's controls begin 20 px inside
    dialog().resize(groupWidth * 4, 300);
    FitTextControls(&dialog());
    EXPECT_EQ(label->geometry().left(), 20);
    EXPECT_EQ(label->geometry().right(), groupWidth - 1 - 20);
}

TEST_F(TextFit, AControlOnTheRowBlocksEvenWhenTallerAndTheDialogsEdgeEndsTheRest) {
    // A taller button that shares some of the label's rows, and a label alone on its row.
    auto* blocked = Add<QLabel>("Another long text for a label");
    const int needed = Needed(blocked);
    blocked->setGeometry(0, 50, needed / 2, 20);
    auto* button = Add<QPushButton>("...", {needed * 3 / 4, 45, 20, 30});
    auto* alone = Add<QLabel>(QStringLiteral("Wide text ").repeated(8), {20, 170, 40, 20});
    dialog().resize(Needed(alone) / 2, 200);
    FitTextControls(&dialog());
    EXPECT_EQ(blocked->geometry().right(), button->x() - 1 - kGap);
    EXPECT_EQ(blocked->height(), 20);
    EXPECT_EQ(alone->geometry().left(), kGap) << "a label grows left to the dialog's edge";
    EXPECT_EQ(alone->geometry().right(), dialog().width() - 1 - kGap);
    EXPECT_LT(alone->font().stretch(), 100);
}

TEST_F(TextFit, FittingTextsAndLinksKeepTheirPlace) {
    dialog().resize(400, 300);
    auto* fitting = Add<QLabel>("OK", {10, 10, 100, 14});
    auto* link = Add<QLabel>("http://127.0.0.1:8080/a/long/address", {10, 40, 40, 14});
    link->setCursor(Qt::PointingHandCursor);
    FitTextControls(&dialog());
    EXPECT_EQ(fitting->geometry(), QRect(10, 10, 100, 14));
    EXPECT_EQ(link->geometry(), QRect(10, 40, 40, 14));
    EXPECT_EQ(link->font(), dialog().font());
}

} // namespace
