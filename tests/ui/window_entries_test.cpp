// What the window does with entries it cannot store and files it cannot read, and how numbers
// typed in the user's language are read: on Xvfb in a temporary home, with the real settings
// file.

#include "support/temp_home.h"
#include "support/wait_until.h"
#include "ui/entry_report.h"
#include "ui/modal_answer.h"
#include "ui/opt_advanced_dialog.h"
#include "ui/page_host.h"
#include "ui/typed_number.h"
#include "ui/vantrel_orbilune_dlg.h"
#include "ui/window_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Dlg = CVantrelOrbiluneDlg;

// The user's locale for one test.
class ScopedLocale {
public:
    // m_old is initialised before this body runs, and a default-constructed QLocale is a copy of
    // the current default, so it holds the locale to go back to.
    explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

TEST(TypedNumber, ReadsTheUsersLocaleAndCAlike) {
    // The two readings follow different rules. In English "1,440" is 1.44 as a number, the comma
    // taken as a decimal separator, but 1440 as a whole number, the comma taken as grouping;
    // German mirrors this with "1.440". "1e1" is the number 10 yet no whole number, and
    // 99999999999 is brought down to the largest int, 2147483647.
    const struct {
        QLocale::Language language;
        const char* text;
        std::optional<double> number;
        std::optional<int> whole;
    } cases[] = {
        {QLocale::English, "8.5", 8.5, std::nullopt},
        {QLocale::English, "8,5", 8.5, std::nullopt},
        {QLocale::English, " -12 ", -12, -12},
        {QLocale::English, "1e1", 10, std::nullopt},
        {QLocale::English, "1,440", 1.44, 1440},
        {QLocale::English, "abc", std::nullopt, std::nullopt},
        {QLocale::English, "6 degrees", std::nullopt, std::nullopt},
        {QLocale::English, "", std::nullopt, std::nullopt},
        {QLocale::English, "99999999999", 99999999999.0, 2147483647},
        {QLocale::German, "7,5", 7.5, std::nullopt},
        {QLocale::German, "8.5", 8.5, std::nullopt},
        {QLocale::German, "1.440", 1.44, 1440},
        {QLocale::German, "-3,25", -3.25, std::nullopt},
        {QLocale::German, "nan", std::nullopt, std::nullopt},
        {QLocale::French, "7,5", 7.5, std::nullopt},
        {QLocale::French, "42", 42, 42},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so the old default is back before the next language is
        // set.
        const ScopedLocale locale{QLocale(c.language)};
        SCOPED_TRACE(QLocale(c.language).name().toStdString() + " \"" + c.text + "\"");
        // Comparing optionals checks at once whether a number was found and which one; a missing
        // number equals nothing but std::nullopt.
        EXPECT_EQ(ReadTypedNumber(QString::fromUtf8(c.text)), c.number);
        EXPECT_EQ(ReadTypedWholeNumber(QString::fromUtf8(c.text)), c.whole);
    }
}

// The host is made in SetUp() and not as a plain member, because widgets need the application to
// exist first. Members are destroyed in reverse order, so the host goes before the temporary home.
class AdvancedEntries : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::EnsureWidgetApplication();
        host = std::make_unique<testsupport::PageHost>();
        page = host->AddPage<COptAdvancedDialog>();
        host->ShowPage(page);
    }
    QLineEdit* Edit(int id) { return page->Control<QLineEdit>(id); }

    testsupport::TempHome home;
    std::unique_ptr<testsupport::PageHost> host;
    COptAdvancedDialog* page = nullptr;
};

TEST_F(AdvancedEntries, WhatCannotBeStoredIsRefusedAndAValueOutOfRangeIsBroughtInAndSaidSo) {
    constexpr int kSunset = 1064, kTrans = 1065;
    // An entry that had to be changed stops the save as well: 200 is more than 90, so the field is
    // rewritten to 90.00, the message says so and MustStop() is true. "abc" has no nearest value
    // and stays as typed, and "8,5" is accepted without being reformatted.
    const struct {
        const char* sunset;
        const char* trans;
        bool mustStop;
        const char* sunsetAfter; // the field after the check
        const char* says;        // in the message
    } cases[] = {
        {"6.00", "25", false, "6.00", ""},
        {"8,5", "25", false, "8,5", ""},
        {"abc", "25", true, "abc", "Sunset/sunrise duration: “abc” is not a number."},
        {"200", "25", true, "90.00", "Sunset/sunrise duration: 200 is more than 90.00, so 90.00"},
        {"6", "-5", true, "6", "Maximum night image transparency: -5 is less than 0, so 0"},
        {"6", "33.9", true, "6", "Maximum night image transparency: “33.9” is not a whole number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sunset) + " / " + c.trans);
        Edit(kSunset)->setText(QString::fromUtf8(c.sunset));
        Edit(kTrans)->setText(QString::fromUtf8(c.trans));
        CEntryReport report;
        page->CheckEntries(report);
        EXPECT_EQ(report.MustStop(), c.mustStop);
        EXPECT_EQ(Edit(kSunset)->text(), QString::fromUtf8(c.sunsetAfter));
        EXPECT_TRUE(report.Message().contains(QString::fromUtf8(c.says)))
            << report.Message().toStdString();
        if (c.mustStop) {
            ASSERT_NE(report.FirstField(), nullptr);
            EXPECT_FALSE(EntryMark(report.FirstField()).isEmpty()) << "the field is marked";
            EXPECT_EQ(report.FirstField()->accessibleDescription(), EntryMark(report.FirstField()));
            // Simulated keys emit textEdited, which setText() does not. "abc" becomes "abc0",
            // still no number, and yet the mark goes: the edit clears it, not a valid value.
            QTest::keyClick(static_cast<QLineEdit*>(report.FirstField()), Qt::Key_End);
            QTest::keyClicks(static_cast<QLineEdit*>(report.FirstField()), "0");
            EXPECT_TRUE(EntryMark(report.FirstField()).isEmpty()) << "an edit clears the mark";
        }
    }
}

class WindowEntries : public ::testing::Test {
protected:
    testsupport::WindowTestFolder folder;
};

TEST_F(WindowEntries, OkWithAFieldThatCannotBeStoredSavesNothingAndShowsTheField) {
    testsupport::WriteQuickHive();
    auto window = std::make_unique<Dlg>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Read after the window is shown, so anything written while opening is already in it and a
    // later difference points to OK.
    const QByteArray before = testsupport::ReadHive();
    auto* sunset = window->Page(3)->findChild<QLineEdit*>("1064"); // on the Advanced page
    ASSERT_NE(sunset, nullptr);
    sunset->setText("abc");
    // This second wrong entry is typed later and on another page. Both have to be named in one
    // message, and the window has to end on page 0, not on page 3 where the first was typed, so
    // the order of typing does not decide.
    window->findChild<QLineEdit*>("1038")->setText("8,5"); // no whole number of minutes
    {
        // Set up before the click, as click() does not return while a modal box is open.
        testsupport::MessageBoxCatcher box;
        window->findChild<QPushButton*>("1")->click();
        EXPECT_TRUE(box.text().contains("Sunset/sunrise duration: “abc” is not a number."))
            << box.text().toStdString();
        EXPECT_TRUE(box.text().contains("Update Frequency: “8,5” is not a whole number."));
        EXPECT_TRUE(box.text().startsWith("Vantrel Orbilune|"));
    }
    EXPECT_TRUE(window->isVisible()) << "the window stays open";
    EXPECT_EQ(testsupport::ReadHive(), before) << "nothing is saved";
    EXPECT_EQ(window->CurrentPage(), 0) << "the page of the first field found";

    // Put right, OK saves: a German comma is a decimal separator too.
    window->findChild<QLineEdit*>("1038")->setText("20");
    sunset->setText("7,5");
    window->findChild<QPushButton*>("1")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // 20 minutes is 0x14, stored as eight hexadecimal digits.
    EXPECT_TRUE(testsupport::ReadHive().contains("\"UpdateFreqMins\"=dword:00000014\n"));
    // 7.5 has an exact binary form, so the floats can be compared for equality.
    EXPECT_EQ(window->Settings().GetSunset(), 7.5f);
    window.reset();
}

TEST_F(WindowEntries, ADayMapThatCannotBeReadIsNamedBeforeOkSavesAndAtItsPreview) {
    testsupport::WriteQuickHive();
    const QString text = QDir::home().filePath("notes.jpg");
    // The name ends in .jpg but the bytes are plain words, so the extension alone cannot give the
    // file away; its content has to be looked at.
    testsupport::WriteFile(text, QByteArray("just some words, no picture"));
    auto window = std::make_unique<Dlg>();
    window->Settings().SetImg(text);
    // The path went straight into the settings, so the pages have to be loaded again to show it.
    window->ReloadAllPages();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QByteArray before = testsupport::ReadHive();
    {
        testsupport::MessageBoxCatcher box; // its default answer: No
        window->findChild<QPushButton*>("1")->click();
        EXPECT_TRUE(
            box.text().contains("Day image: " + text + " is not a picture that can be read."))
            << box.text().toStdString();
        EXPECT_TRUE(box.text().contains("Save the settings all the same?"));
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(testsupport::ReadHive(), before);
    EXPECT_EQ(window->CurrentPage(), 1) << "the Images page, where the day image is chosen";
    auto* preview = window->findChild<QWidget*>("1049");
    ASSERT_NE(preview, nullptr);
    // The tooltip may come some time after the window is shown, so it is waited for. The wait ends
    // at any text; the next line checks that it is the right one.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !preview->toolTip().isEmpty(); }, 30));
    EXPECT_TRUE(preview->toolTip().contains("is not a picture that can be read"));
}

} // namespace
