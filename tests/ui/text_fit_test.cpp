// Texts wider than their template allows grow into free room or are condensed.

#include "ui/text_fit.h"
#include "ui/ui_test_app.h"

#include "support/qt_printers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::EnsureWidgetApplication();
        owner = std::make_unique<QWidget>();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        dialog().setFont(font);
        dialog().resize(400, 300);
    }
    template <class T> T* Add(const QString& text, const QRect& rect) {
        auto* widget = new T(text, &dialog());
        widget->setGeometry(rect);
        return widget;
    }
    std::unique_ptr<QWidget> owner;
    QWidget& dialog() { return *owner; }
};

TEST_F(TextFit, ALabelGrowsRightThenLeftAndStopsAtItsNeighbours) {
    auto* label = Add<QLabel>("Update Frequency:", {40, 10, 60, 14});
    Add<QLineEdit>("", {130, 10, 50, 14});
    const int needed = label->sizeHint().width();
    ASSERT_LT(needed, 126) << "fits between the edge and the edit";
    ASSERT_GT(needed, 88) << "does not fit to the right alone";
    FitTextControls(&dialog());
    EXPECT_EQ(label->geometry().right(), 130 - 1 - 2) << "a gap before the edit";
    EXPECT_EQ(label->width(), needed);
    EXPECT_EQ(label->font(), dialog().font()) << "not condensed";
}

TEST_F(TextFit, ACheckBoxNeverMovesLeftAndIsCondensedWhenShort) {
    auto* box = Add<QCheckBox>("Maximum night image transparency:", {40, 10, 100, 18});
    Add<QLineEdit>("", {150, 10, 50, 14});
    FitTextControls(&dialog());
    EXPECT_EQ(box->geometry().left(), 40);
    EXPECT_EQ(box->geometry().right(), 150 - 1 - 2);
    EXPECT_LT(box->font().stretch(), 100);
    EXPECT_GE(box->font().stretch(), 85);
}

TEST_F(TextFit, InsideAGroupTheTextKeepsTheGroupsMargins) {
    new QGroupBox("Group", &dialog());
    dialog().findChild<QGroupBox*>()->setGeometry(0, 100, 300, 80);
    Add<QLineEdit>("", {20, 150, 60, 14}); // the group's controls begin 20 px inside
    auto* label = Add<QLabel>(QString(60, u'x'), {20, 120, 30, 14});
    ASSERT_GT(label->sizeHint().width(), 300);
    FitTextControls(&dialog());
    EXPECT_EQ(label->geometry().left(), 20);
    EXPECT_EQ(label->geometry().right(), 299 - 20);
}

TEST_F(TextFit, FittingTextsAndLinksKeepTheirPlace) {
    auto* fitting = Add<QLabel>("OK", {10, 10, 100, 14});
    auto* link = Add<QLabel>("http://127.0.0.1:8080/a/long/address", {10, 40, 40, 14});
    link->setCursor(Qt::PointingHandCursor);
    FitTextControls(&dialog());
    EXPECT_EQ(fitting->geometry(), QRect(10, 10, 100, 14));
    EXPECT_EQ(link->geometry(), QRect(10, 40, 40, 14));
    EXPECT_EQ(link->font(), dialog().font());
}

} // namespace
