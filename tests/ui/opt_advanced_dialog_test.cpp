// The Advanced page: what it loads and stores, its conversions and ranges, the location name's
// enabling, Reset Settings reloading every page and the geolocation link.

#include "net/service_hosts.h"
#include "render/own_position.h"
#include "ui/application_font.h"
#include "ui/modal_answer.h"
#include "ui/opt_advanced_dialog.h"
#include "ui/opt_general_dialog.h"
#include "ui/page_host.h"
#include "ui/ui_test_app.h"

#include "support/qt_printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the place of the browser for http and https addresses.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name, so "open" must match the slot below, and the class
    // needs its meta-object, which the .moc include at the end of the file brings in.
    UrlCatcher() {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    // URL handlers belong to the whole process, so they are taken back here; otherwise the
    // interception would outlast the test that wanted it.
    ~UrlCatcher() override {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    // Keeps the address and opens nothing, so no browser starts during a test run.
    void open(const QUrl& url) { opened << url; }
};

// Holds two pages on one host with shared settings. The tests work on the Advanced page; the
// General page is there to show what Reset Settings does to a page that is not in view. A new
// fixture is built for each test, so edits and settings do not carry over from one test to the
// next.
class AdvancedPage : public ::testing::Test {
protected:
    // The application has to exist before the first widget is made. The Advanced page is shown
    // last, so it has loaded the settings and is visible when a test body starts.
    void SetUp() override {
        testsupport::EnsureWidgetApplication();
        host = std::make_unique<testsupport::PageHost>();
        general = host->AddPage<COptGeneralDialog>();
        page = host->AddPage<COptAdvancedDialog>();
        host->ShowPage(page);
    }
    QLineEdit* Edit(int id) { return page->Control<QLineEdit>(id); }
    QCheckBox* Check(int id) { return page->Control<QCheckBox>(id); }

    // Clicks Reset Settings and answers the question with `button`; the question's text.
    QString Reset(QMessageBox::StandardButton button) {
        QString question;
        // Armed before the click, which does not return until the question is closed. By then
        // `question` is filled in; if no box ever came, it stays empty.
        testsupport::AnswerModal<QMessageBox>([&](QMessageBox* box) {
            question = box->windowTitle() + " | " + box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            // Presses the real button, so the page gets its answer the way a user would give it.
            box->button(button)->click();
        });
        QTest::mouseClick(page->Control<QPushButton>(1066), Qt::LeftButton);
        return question;
    }

    std::unique_ptr<testsupport::PageHost> host;
    COptGeneralDialog* general = nullptr;
    COptAdvancedDialog* page = nullptr;
};

TEST_F(AdvancedPage, EditsReadNumbersInTheUsersLocaleAndInCAndComeBackInRange) {
    struct Case {
        int edit;
        const char* typed;
        double stored;     // text that is no number leaves the value before
        const char* shown; // after the next load
    } cases[] = {
        // The twilight width: degrees from 0 to 90.
        {1064, "6", 6, "6.00"},
        {1064, "7.125", 7.125, "7.13"}, // shown in the user's locale, rounded half up
        {1064, "120", 90, "90.00"},
        {1064, "-3", 0, "0.00"},
        {1064, "1e1", 10, "10.00"},
        {1064, "wide", 10, "10.00"},
        {1064, "8,5", 8.5, "8.50"},
        {1064, "6 degrees", 8.5, "8.50"},
        // The night image's transparency: percent, at most 100.
        {1065, "42", 42, "42"},
        {1065, "150", 100, "100"},
        {1065, "-5", 0, "0"},
        {1065, "42", 42, "42"},
        {1065, "none", 42, "42"},
        {1065, "33.9", 42, "42"},
    };
    for (const Case& c : cases) {
        Edit(c.edit)->setText(QString::fromUtf8(c.typed));
        page->hide();
        const double stored = c.edit == 1064 ? double(host->settings.GetSunset())
                                             : double(host->settings.GetMaxNightTrans());
        EXPECT_EQ(stored, c.stored) << c.edit << " \"" << c.typed << "\"";
        EXPECT_EQ(Edit(c.edit)->text(), QString::fromUtf8(c.typed)) << "not refreshed";
        page->show();
        EXPECT_EQ(Edit(c.edit)->text(), QString::fromUtf8(c.shown)) << c.edit << " " << c.typed;
    }
}

TEST_F(AdvancedPage, CheckBoxesAndTheLocationNameReachTheSettingsAtTheStore) {
    struct Box {
        int id;
        // Getter of the setting behind the box, so that the loops can check the four pairs alike.
        Bool32 (CVOSettings::*get)() const;
    } boxes[] = {
        {1063, &CVOSettings::GetNoBootUpdate},
        {1070, &CVOSettings::GetGeoLocate},
        {1074, &CVOSettings::GetEnableLog},
        {1031, &CVOSettings::GetAltUpdate},
    };
    for (const Box& box : boxes) {
        EXPECT_FALSE(Check(box.id)->isChecked()) << box.id;
        QTest::mouseClick(Check(box.id), Qt::LeftButton);
        EXPECT_EQ((host->settings.*box.get)(), 0) << box.id << " not before the store";
    }
    Edit(1072)->setText("Home");
    page->hide();
    for (const Box& box : boxes)
        EXPECT_EQ((host->settings.*box.get)(), 1) << box.id;
    EXPECT_EQ(host->settings.GetGeoName(), "Home");

    page->show();
    for (const Box& box : boxes)
        EXPECT_TRUE(Check(box.id)->isChecked()) << box.id;
    // The default name is "You are here", so an empty name must stay apart from one that was never
    // set.
    Edit(1072)->clear();
    page->hide();
    EXPECT_EQ(host->settings.GetGeoName(), "") << "an empty name is kept";
}

TEST_F(AdvancedPage, TheLocationNameIsEditableOnlyWhileItIsPlotted) {
    EXPECT_FALSE(Edit(1072)->isEnabled()) << "off by default";
    QTest::mouseClick(Check(1070), Qt::LeftButton);
    EXPECT_TRUE(Edit(1072)->isEnabled()) << "at once";
    QTest::mouseClick(Check(1070), Qt::LeftButton);
    EXPECT_FALSE(Edit(1072)->isEnabled());

    // The order matters: a hide stores the box, which is unchecked at this point, and would
    // overwrite a GeoLocate set before it. Set between hide and show, the 1 is what the page
    // loads.
    page->hide();
    host->settings.SetGeoLocate(1);
    page->show();
    EXPECT_TRUE(Edit(1072)->isEnabled());
}

TEST_F(AdvancedPage, ResetAsksAndThenEveryPageShowsTheDefaults) {
    // Edits on both pages; the General page's reach the settings when it was left.
    host->ShowPage(general);
    // Gives the General page a value that differs from its default of 15. Leaving that page on the
    // next line stores it.
    general->Control<QLineEdit>(1038)->setText("99");
    host->ShowPage(page);
    ASSERT_EQ(host->settings.GetUpdateFreq(), 99u);
    // The four boxes are off by default, so one click each moves them all away from the defaults.
    for (int id : {1063, 1070, 1074, 1031})
        QTest::mouseClick(Check(id), Qt::LeftButton);
    Edit(1072)->setText("Home");
    Edit(1064)->setText("12");
    Edit(1065)->setText("80");
    // Set directly in the settings and not through either page, so the reset has to reach beyond
    // what the Advanced page shows.
    host->settings.SetDisabled(1);

    // No comes first, while there are edits to lose: a reset that ignored the answer would be
    // caught by the reload count, the stored 99 and the name still in the edit.
    const QString question = Reset(QMessageBox::No);
    EXPECT_EQ(question, "Vantrel Orbilune | "
                        "Are you sure you want to reset all settings to their defaults?");
    EXPECT_EQ(host->reloadAllPagesCalls, 0);
    EXPECT_EQ(host->settings.GetUpdateFreq(), 99u);
    EXPECT_EQ(Edit(1072)->text(), "Home") << "No changes nothing";

    Reset(QMessageBox::Yes);
    EXPECT_EQ(host->reloadAllPagesCalls, 1);
    EXPECT_EQ(host->enableUpdateNowCalls, 1) << "Update Now follows the reset Disabled";
    EXPECT_EQ(host->settings.GetDisabled(), 0);
    EXPECT_EQ(Edit(1072)->text(), "You are here");
    EXPECT_EQ(Edit(1064)->text(), "6.00");
    EXPECT_EQ(Edit(1065)->text(), "25");
    for (int id : {1063, 1070, 1074, 1031})
        EXPECT_FALSE(Check(id)->isChecked()) << id;
    EXPECT_FALSE(Edit(1072)->isEnabled());
    EXPECT_EQ(general->Control<QLineEdit>(1038)->text(), "15") << "the hidden page reloaded";

    // OK stores every page: the defaults stay.
    host->StoreAllPages();
    CVOSettings defaults;
    EXPECT_EQ(host->settings.Dump(), defaults.Dump());
    EXPECT_EQ(host->settings.GetNewMode(), defaults.GetNewMode());
}

// Each mnemonic names one control, so Alt and its letter acts on it at once; Alt+S checks
// "Skip update" rather than only moving the focus back and forth.
TEST_F(AdvancedPage, EveryMnemonicIsUniqueAndActsAtOnce) {
    // Maps a lower-case letter to the text of the button that claimed it first, so that a failure
    // can name both owners.
    QMap<QChar, QString> owners;
    for (auto* button : page->findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        const qsizetype amp = text.indexOf(u'&');
        // Skips buttons without a mnemonic and a text that ends in '&', where no letter follows.
        if (amp < 0 || amp + 1 >= text.size())
            continue;
        const QChar letter = text[amp + 1].toLower();
        EXPECT_FALSE(owners.contains(letter))
            << "Alt+" << QString(letter).toStdString() << ": " << owners[letter].toStdString()
            << " and " << text.toStdString();
        owners[letter] = text;
    }
    // Shortcuts are delivered only in the active window, so the key press has to wait for the
    // activation.
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    const bool before = Check(1063)->isChecked();
    QTest::keyClick(host.get(), Qt::Key_S, Qt::AltModifier);
    // A button answers its shortcut with an animated click, which toggles the box a moment later
    // and not within keyClick() itself, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Check(1063)->isChecked() != before; }, 5000));
}

// With a 13-point desktop font "Maximum night image transparency:" is drawn in the page's
// font like the label above it, not condensed to fit.
TEST(AdvancedPageFont, TheTransparencyLabelKeepsThePagesFont) {
    // The large font must be in place before the page is built, as the page lays itself out with
    // it. The inner block destroys the host before `large` goes out of scope.
    testsupport::EnsureWidgetApplication();
    const testsupport::ApplicationFontSize large(13);
    {
        testsupport::PageHost host;
        auto* page = host.AddPage<COptAdvancedDialog>();
        host.ShowPage(page);
        QLabel* transparency = nullptr;
        QLabel* sunset = nullptr;
        for (auto* label : page->findChildren<QLabel*>()) {
            if (label->text().startsWith(QStringLiteral("Maximum night")))
                transparency = label;
            if (label->text().startsWith(QStringLiteral("Sunset/sunrise")))
                sunset = label;
        }
        ASSERT_TRUE(transparency && sunset);
        // Condensing a font lowers its stretch. It is compared apart from the whole font, so a
        // failure tells this cause from other differences.
        EXPECT_EQ(transparency->font().stretch(), sunset->font().stretch());
        EXPECT_EQ(transparency->font(), sunset->font());
        EXPECT_GE(transparency->width(), transparency->sizeHint().width()) << "not cut either";
    }
}

TEST_F(AdvancedPage, TheLinkOpensTheGeolocationService) {
    UrlCatcher catcher;
    auto* link = page->Control<QLabel>(1073);
    // The built-in address on this machine reads as what it is; the tip holds the address.
    EXPECT_EQ(link->text(), "Location service");
    EXPECT_EQ(link->toolTip(), net::GeoServiceUrl());
    EXPECT_TRUE(link->font().underline());
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl(net::GeoServiceUrl()));
    // From the keyboard: Tab reaches it, Enter and Space open it.
    EXPECT_EQ(link->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(link, Qt::Key_Return);
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_EQ(catcher.opened.size(), 3);
}

TEST_F(AdvancedPage, TheOwnPositionIsKeptWhenItIsOneAndClearedWhenBothAreEmpty) {
    constexpr int kLatitude = 1075, kLongitude = 1076;
    const struct {
        const char* latitude;
        const char* longitude;
        const char* keptLatitude; // after the store; "find it" is two empty values
        const char* keptLongitude;
    } cases[] = {
        {"48.85", "2.35", "48.85", "2.35"},
        {" -33.9 ", "151.2", "-33.9", "151.2"},
        {"90", "-180", "90", "-180"},
        {"", "", "", ""},
        {"10", "20", "10", "20"},
        {"91", "20", "10", "20"},      // beyond the pole: refused, the kept pair stays
        {"10", "180.5", "10", "20"},   // beyond the date line
        {"north", "east", "10", "20"}, // no numbers
        {"10", "", "10", "20"},        // half a pair
        {"10,5", "20", "10.5", "20"},  // a comma marks the fraction too, kept with a full stop
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " / " + c.longitude);
        Edit(kLatitude)->setText(QString::fromUtf8(c.latitude));
        Edit(kLongitude)->setText(QString::fromUtf8(c.longitude));
        page->hide();
        EXPECT_EQ(host->settings.GetGeoLatitude(), QString::fromUtf8(c.keptLatitude));
        EXPECT_EQ(host->settings.GetGeoLongitude(), QString::fromUtf8(c.keptLongitude));
        page->show();
        EXPECT_EQ(Edit(kLatitude)->text(), QString::fromUtf8(c.keptLatitude));
        EXPECT_EQ(Edit(kLongitude)->text(), QString::fromUtf8(c.keptLongitude));
        // The render takes what is kept, and finds the position when nothing is.
        EXPECT_EQ(render::ParseManualPosition(host->settings.GetGeoLatitude(),
                                              host->settings.GetGeoLongitude())
                      .has_value(),
                  *c.keptLatitude != 0);
    }
}

TEST_F(AdvancedPage, TheOwnPositionFieldsLineUpWithTheGeoLocationControls) {
    // The location name's edit is the reference for height and for the left and right limits.
    const QWidget* name = Edit(1072);
    for (int id : {1075, 1076}) {
        const QRect field = Edit(id)->geometry();
        EXPECT_EQ(field.height(), name->geometry().height()) << id;
        // bottom() is the last row of pixels inside the rectangle, so a greater top means that the
        // fields do not overlap.
        EXPECT_GT(field.top(), name->geometry().bottom()) << id;
        EXPECT_LE(field.right(), name->geometry().right()) << id;
        EXPECT_GE(field.left(), name->geometry().left()) << id;
    }
    EXPECT_EQ(Edit(1075)->geometry().top(), Edit(1076)->geometry().top());
}

TEST_F(AdvancedPage, Screenshot) {
    ASSERT_TRUE(
        testsupport::SaveScreenshot(page, testsupport::ScreenshotPath("page-advanced.png")));
}

// Does not use the fixture, whose SetUp() would have built the page before the font size could be
// changed.
TEST(AdvancedPageLargeFont, Screenshot) {
    testsupport::EnsureWidgetApplication();
    const testsupport::ApplicationFontSize large(13);
    {
        testsupport::PageHost host;
        auto* page = host.AddPage<COptAdvancedDialog>();
        host.ShowPage(page);
        EXPECT_TRUE(testsupport::SaveScreenshot(
            page, testsupport::ScreenshotPath("page-advanced-13pt.png")));
    }
}

} // namespace

#include "opt_advanced_dialog_test.moc"
