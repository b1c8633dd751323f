// The General page: what it loads and stores, its conversions and ranges, the radio buttons
// and the mode list that write at once, the enabling of the rotation controls, and picking the
// longitude on a map.

#include "ui/modal_dialog.h"
#include "ui/opt_general_dialog.h"
#include "ui/page_host.h"
#include "ui/pick_lat_dialog.h"
#include "ui/ui_test_app.h"

#include "platform/c_number.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "support/test_maps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the General page through its real controls and checks the settings it writes. SetUp puts
// the page in a PageHost, which holds the live CVOSettings and counts the page's calls to the
// window. Hiding the page stores its controls into the settings and showing it loads them back, so
// the tests step between those two states. The radio buttons and the mode list are the exception:
// they write as soon as they are used, and their tests check the settings with the page still
// shown.
class GeneralPage : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::EnsureWidgetApplication();
        host = std::make_unique<testsupport::PageHost>();
        // AddPage creates the page and loads it once while it is hidden. ShowPage then shows it,
        // so each test starts with a visible page holding fresh settings.
        page = host->AddPage<COptGeneralDialog>();
        host->ShowPage(page);
    }
    QLineEdit* Edit(int id) { return page->Control<QLineEdit>(id); }
    // Leaves the page (which stores it), changes the settings and comes back (which loads it).
    void ChangeWhileAway(const std::function<void(CVOSettings&)>& change) {
        // The hide must come before the change: it stores what the controls hold and would
        // overwrite a setting changed earlier.
        page->hide();
        change(host->settings);
        page->show();
    }

    // Held by pointer because a PageHost is a widget. As a plain member it would be constructed
    // before SetUp has started the application.
    std::unique_ptr<testsupport::PageHost> host;
    COptGeneralDialog* page = nullptr;
};

// The rows run in order on one page, and each starts from the value the row before it left.
// "often" therefore expects the 1440 of the row above, and "12.5" expects the 1 that "-5" was
// limited to, so moving a row can change what others must expect.
TEST_F(GeneralPage, EditsReadNumbersInTheUsersLocaleAndInCAndComeBackInRange) {
    struct Case {
        // The control id also selects the getter below: 1038 is in minutes, 1042 is in minutes
        // from hours * 60 + minutes, and any other id is read as degrees. "7:5" gives 7 * 60 + 5 =
        // 425, and "1:90" gives 60 + 90 = 150, shown as 02:30.
        int edit;
        const char* typed;
        double stored;     // text that is no number leaves the value before
        const char* shown; // after the next load
    } cases[] = {
        // The update frequency: whole minutes, from 1 to a day.
        {1038, "30", 30, "30"},
        {1038, " 45 minutes", 30, "30"},
        {1038, "0", 1, "1"},
        {1038, "1440", 1440, "1440"},
        {1038, "often", 1440, "1440"},
        {1038, "1441", 1440, "1440"},
        {1038, "100000", 1440, "1440"},
        {1038, "99999999999", 1440, "1440"},
        {1038, "-5", 1, "1"},
        {1038, "12.5", 1, "1"},
        // The time at the centre: hours and minutes, at most 24:00.
        {1042, "12", 720, "12:00"},
        {1042, "", 720, "12:00"},
        {1042, "7:5", 425, "07:05"},
        {1042, "1:90", 150, "02:30"},
        {1042, ":30", 150, "02:30"},
        {1042, "25:00", 1440, "24:00"},
        {1042, "12:30:45", 1440, "24:00"},
        {1042, "-1:00", 1440, "24:00"},
        {1042, "noon", 1440, "24:00"},
        // The longitude at the centre: -180 to 180 degrees, two decimals.
        {1043, "200", 180, "180.00"},
        {1043, "-12.5", -12.5, "-12.50"},
        {1043, "east", -12.5, "-12.50"},
        {1043, "-999", -180, "-180.00"},
        {1043, "33.333", 33.333f, "33.33"},
        {1043, "8,5", 8.5, "8.50"},
    };
    for (const Case& c : cases) {
        Edit(c.edit)->setText(QString::fromUtf8(c.typed));
        page->hide();
        // The three settings are widened to double for one comparison. The longitude is a float,
        // which is why its row expects 33.333f: the double 33.333 is a slightly different number
        // and would not compare equal.
        const double stored = c.edit == 1038   ? double(host->settings.GetUpdateFreq())
                              : c.edit == 1042 ? double(host->settings.GetCenterTime())
                                               : double(host->settings.GetCenterLatitude());
        EXPECT_EQ(stored, c.stored) << c.edit << " \"" << c.typed << "\"";
        // Storing leaves the text alone. Only the load on the next show rewrites it in its normal
        // form, such as "7:5" to "07:05".
        EXPECT_EQ(Edit(c.edit)->text(), QString::fromUtf8(c.typed)) << "kept as typed";
        page->show();
        EXPECT_EQ(Edit(c.edit)->text(), QString::fromUtf8(c.shown)) << c.edit << " " << c.typed;
    }
}

TEST_F(GeneralPage, LoadsAndStoresEveryValueUnchanged) {
    CVOSettings& s = host->settings;
    ChangeWhileAway([](CVOSettings& v) {
        v.SetNewMode(2);
        v.SetUpdateFreq(30);
        v.SetTerminator(0);
        v.SetFitScreen(1);
        v.SetRotate(1);
        v.SetCenterTime(425);
        v.SetCenterLatitude(-12.5f);
        v.SetMonitors(2);
    });
    EXPECT_EQ(page->Control<QComboBox>(1037)->currentText(), "Screen Saver (and the wallpaper)");
    EXPECT_EQ(page->Control<QComboBox>(1047)->currentText(), "One Earth across all monitors");
    EXPECT_EQ(Edit(1038)->text(), "30");
    EXPECT_FALSE(page->Control<QCheckBox>(1039)->isChecked());
    EXPECT_TRUE(page->Control<QCheckBox>(1031)->isChecked());
    EXPECT_TRUE(page->Control<QRadioButton>(1040)->isChecked());
    EXPECT_EQ(Edit(1042)->text(), "07:05");
    EXPECT_EQ(Edit(1043)->text(), "-12.50");

    // The hide writes the controls back, so the getters below read values that have been through
    // the page: 425 became "07:05" and must return as 425. -12.5 survives its two decimals
    // exactly, so plain equality works.
    page->hide();
    EXPECT_EQ(s.GetNewMode(), 2u);
    EXPECT_EQ(s.GetUpdateFreq(), 30u);
    EXPECT_EQ(s.GetTerminator(), 0);
    EXPECT_EQ(s.GetFitScreen(), 1);
    EXPECT_EQ(s.GetRotate(), 1);
    EXPECT_EQ(s.GetCenterTime(), 425u);
    EXPECT_EQ(s.GetCenterLatitude(), -12.5f);
    EXPECT_EQ(s.GetMonitors(), 2u);

    // Only 1 is on: a box loaded from any other value is clear and stores 0.
    s.SetTerminator(2);
    page->show();
    EXPECT_FALSE(page->Control<QCheckBox>(1039)->isChecked());
    page->hide();
    EXPECT_EQ(s.GetTerminator(), 0);

    // The check boxes reach the settings at the store, not before.
    page->show();
    // The two boxes start in opposite states, 1039 clear and 1031 checked, so the clicks cover
    // both switching on and switching off.
    QTest::mouseClick(page->Control<QCheckBox>(1039), Qt::LeftButton);
    QTest::mouseClick(page->Control<QCheckBox>(1031), Qt::LeftButton);
    EXPECT_EQ(s.GetTerminator(), 0);
    EXPECT_EQ(s.GetFitScreen(), 1);
    page->hide();
    EXPECT_EQ(s.GetTerminator(), 1);
    EXPECT_EQ(s.GetFitScreen(), 0);
}

TEST_F(GeneralPage, TheRadioButtonsChooseTheEditAndWriteAtOnce) {
    const int timeControls[] = {1042, 1045};
    const int longitudeControls[] = {1043, 1044, 1046};
    // Checks the enabling and the check marks together: the time controls follow rotating, and the
    // longitude controls are its opposite.
    auto expectRotating = [&](bool rotating) {
        for (int id : timeControls)
            EXPECT_EQ(page->Control(id)->isEnabled(), rotating) << id;
        for (int id : longitudeControls)
            EXPECT_EQ(page->Control(id)->isEnabled(), !rotating) << id;
        EXPECT_EQ(page->Control<QRadioButton>(1040)->isChecked(), rotating);
        EXPECT_EQ(page->Control<QRadioButton>(1041)->isChecked(), !rotating);
    };
    // Ends with 0, so the click on 1040 that follows is a real change.
    for (Bool32 rotate : {1, 0}) {
        ChangeWhileAway([rotate](CVOSettings& s) { s.SetRotate(rotate); });
        SCOPED_TRACE(rotate);
        expectRotating(rotate == 1);
    }

    QTest::mouseClick(page->Control<QRadioButton>(1040), Qt::LeftButton);
    EXPECT_EQ(host->settings.GetRotate(), 1) << "written at once, before any store";
    expectRotating(true);
    QTest::mouseClick(page->Control<QRadioButton>(1041), Qt::LeftButton);
    EXPECT_EQ(host->settings.GetRotate(), 0);
    expectRotating(false);
}

// Tab reaches the checked radio button of the rotation group, whichever it is and however it
// became checked; the arrow keys move the check within the group and keep the enabling.
TEST_F(GeneralPage, TabReachesTheCheckedRadioButtonAndArrowsMoveWithinTheGroup) {
    host->activateWindow();
    // Qt reports a focus widget only for the active window, so the focus checks below mean nothing
    // until the host is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    auto* fitScreen = page->Control<QCheckBox>(1031);
    auto* rotate = page->Control<QRadioButton>(1040);
    auto* fixLocation = page->Control<QRadioButton>(1041);
    // Puts the focus on a known widget, confirms that it took it, which a disabled one would not,
    // and returns where one Tab leads. Qt takes Tab with Shift as a step backwards.
    const auto tabFrom = [&](QWidget* from, bool back = false) {
        from->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), from) << from->objectName().toStdString();
        QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return QApplication::focusWidget();
    };

    // Fix location as loaded, after both buttons have had the focus (a mouse press on a
    // button let go elsewhere focuses it without checking it).
    ChangeWhileAway([](CVOSettings& s) { s.SetRotate(1); });
    // Each button gets the focus while the other is checked. The unchecked 1040 is then the last
    // one focused, so a Tab that followed the last focus instead of the check would land on the
    // wrong button.
    fixLocation->setFocus(Qt::OtherFocusReason);
    ChangeWhileAway([](CVOSettings& s) { s.SetRotate(0); });
    rotate->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(fixLocation->isChecked());
    EXPECT_EQ(tabFrom(fitScreen), fixLocation) << "Tab lands on the checked button";
    EXPECT_EQ(tabFrom(Edit(1043), true), fixLocation) << "and so does Shift+Tab";

    QTest::keyClick(fixLocation, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), rotate);
    EXPECT_TRUE(rotate->isChecked());
    EXPECT_EQ(host->settings.GetRotate(), 1);
    EXPECT_TRUE(Edit(1042)->isEnabled());
    EXPECT_FALSE(Edit(1043)->isEnabled());
    EXPECT_EQ(tabFrom(fitScreen), rotate);
    // With 1040 checked, Tab passes over 1041 to the time edit, which the arrow key has just
    // enabled.
    EXPECT_EQ(tabFrom(rotate), Edit(1042)) << "the unchecked button is no Tab stop";

    // The Tab above moved the focus to the edit, so it has to return to the button before the
    // arrow key.
    rotate->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(rotate, Qt::Key_Down);
    EXPECT_TRUE(fixLocation->isChecked());
    EXPECT_EQ(host->settings.GetRotate(), 0);
    EXPECT_TRUE(Edit(1043)->isEnabled());
    EXPECT_EQ(tabFrom(fitScreen), fixLocation);
}

TEST_F(GeneralPage, TheModeListWritesAtOnceAndFollowsWithUpdateNow) {
    auto* combo = page->Control<QComboBox>(1037);
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->itemText(0), "Disabled");
    EXPECT_EQ(combo->itemText(1), "Desktop Wallpaper");
    EXPECT_EQ(combo->itemText(2), "Screen Saver (and the wallpaper)");
    EXPECT_EQ(combo->itemText(3), "Desktop Wallpaper and Screen Saver");
    EXPECT_EQ(combo->currentIndex(), 1);

    // An entry's index is the mode number, so Home chooses mode 0, the one mode here that also
    // sets the disabled flag.
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(host->settings.GetNewMode(), 0u);
    EXPECT_EQ(host->settings.GetDisabled(), 1);
    EXPECT_EQ(host->enableUpdateNowCalls, 1);

    // End goes from entry 0 to entry 3 in one step, so the call count rises by one.
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(host->settings.GetNewMode(), 3u);
    EXPECT_EQ(host->settings.GetDisabled(), 0);
    EXPECT_EQ(host->enableUpdateNowCalls, 2);

    // Loading selects without writing anything.
    ChangeWhileAway([](CVOSettings& s) { s.SetNewMode(2); });
    // The hide stored mode 3 and the show loaded mode 2. The count still at 2 shows that neither
    // of them asked the window for anything.
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(host->settings.GetDisabled(), 0);
    EXPECT_EQ(host->enableUpdateNowCalls, 2);
}

TEST_F(GeneralPage, StoredBeforeItWasEverShownItKeepsTheMode) {
    // A second host is needed because the fixture's page has already been shown. The mode is set
    // before AddPage, which loads it, and 2 differs from the mode 1 that fresh settings give.
    testsupport::PageHost other;
    other.settings.SetNewMode(2);
    auto* hidden = other.AddPage<COptGeneralDialog>();
    hidden->StoreToSettings();
    EXPECT_EQ(other.settings.GetNewMode(), 2u);
}

TEST_F(GeneralPage, PickLongitudeStartsFromTheEditAndOkPutsThePickBack) {
    testsupport::TempHome home;
    testsupport::WriteDayAndNightMaps(home.path());
    host->settings.SetImg(home.path() + "/day.png");
    const float stored = host->settings.GetCenterLatitude();
    // The start value is the edit's text as a number, without the limit a store applies: "500"
    // opens the dialog at 500, though storing would make it 180. Text that is no number starts at
    // 0.
    const struct {
        const char* typed;
        float start; // what the dialog starts from
        bool ok;
    } cases[] = {
        {"12.34", 12.34f, true}, {" -45.5 ", -45.5f, true}, {"-45,5", -45.5f, true},
        {"east", 0.0f, true},    {"12.34", 12.34f, false},  {"500", 500.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Edit(1043)->setText(c.typed);
        // -1 is no case's start value and lies outside the range expected of the pick, so a dialog
        // that never opened fails the checks.
        float start = -1.0f, picked = -1.0f;
        const CVOSettings* reads = nullptr;
        // Must be set up before the button is clicked, since the values it fills in are checked
        // right after that click.
        testsupport::WhenDialogOpens<CPickLatDialog>([&](CPickLatDialog* dialog) {
            // Read before the click on the map, which replaces the value.
            start = dialog->m_fLongitude;
            reads = dialog->m_pSettings;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            // A click a quarter across the map, as the window system delivers it.
            const QRect map = dialog->findChild<QWidget*>("1047")->geometry();
            const QPoint at(map.left() + map.width() / 4, map.center().y());
            QTest::mouseMove(dialog->windowHandle(), at);
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, at);
            picked = dialog->m_fLongitude;
            QTest::mouseClick(dialog->findChild<QPushButton*>(c.ok ? "1" : "2"), Qt::LeftButton);
        });
        QTest::mouseClick(page->Control<QPushButton>(1044), Qt::LeftButton);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(reads, &host->settings);
        // A quarter of the width is 360 / 4 - 180 = -90 degrees. The 45 degrees allowed on each
        // side absorb the rounding to whole pixels.
        EXPECT_GT(picked, -135.0f);
        EXPECT_LT(picked, -45.0f);
        // OK writes the pick with two decimals. Cancel leaves the text exactly as typed, even
        // "500".
        EXPECT_EQ(Edit(1043)->text(), c.ok ? platform::FormatFixed(picked, 2) : QString(c.typed));
        EXPECT_EQ(host->settings.GetCenterLatitude(), stored) << "the settings wait for the store";
    }
}

TEST_F(GeneralPage, TheMonitorsHintSaysWhatTheChoiceAndFittingDo) {
    auto* monitors = page->Control<QComboBox>(1047);
    auto* fit = page->Control<QCheckBox>(1031);
    auto* hint = page->Control<QLabel>(1048);
    const struct {
        int choice;
        bool fit;
        const char* says;
    } cases[] = {
        {0, true, "stretched over every monitor"},
        {1, true, "fitted to that monitor's shape"},
        {1, false, "cut at the edges"},
        {2, true, "spans all monitors, the whole map fitted"},
        {2, false, "spans all monitors, the map in its own proportions"},
    };
    // Neighbouring rows often change just one of the two controls. From the second row to the
    // third only the box changes, and setting the same list index again signals nothing, so the
    // hint has to follow the box by itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        fit->setChecked(c.fit);
        monitors->setCurrentIndex(c.choice);
        EXPECT_TRUE(hint->text().contains(c.says)) << hint->text().toStdString();
    }
}

TEST_F(GeneralPage, Screenshot) {
    // Passes when the picture is saved; its content is not compared with anything.
    ASSERT_TRUE(testsupport::SaveScreenshot(page, testsupport::ScreenshotPath("page-general.png")));
}

} // namespace
