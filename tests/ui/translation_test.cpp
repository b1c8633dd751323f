// The window in the user's language: German and French ship complete, and under a German
// locale the window, its pages, its messages and its help pages read German. Each test sets
// the locale itself and puts the one before back; none depends on the machine's locales.

#include "settings/translations.h"
#include "ui/about_dlg.h"
#include "ui/dialog_builder.h"
#include "ui/opt_advanced_dialog.h"
#include "ui/opt_general_dialog.h"
#include "ui/opt_images_dialog.h"
#include "ui/opt_layers_dialog.h"
#include "ui/page_host.h"
#include "ui/pick_lat_dialog.h"
#include "ui/preview_ready.h"
#include "ui/program_files.h"
#include "ui/save_world_image.h"
#include "ui/settings_page.h"
#include "ui/ui_test_app.h"
#include "ui/vantrel_orbilune_dlg.h"
#include "ui/window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Installs the translations of `locale` for one test, and those of the locale before after.
class ScopedLanguage {
public:
    // The locale in use before is already held when this body runs, because members are
    // initialised before a constructor's body. Installing in an initialiser placed ahead of that
    // member would make the destructor bring back the wrong language.
    explicit ScopedLanguage(const QLocale& locale) { found = InstallTranslations(locale); }
    ~ScopedLanguage() { InstallTranslations(m_old); }
    // What InstallTranslations returned for the requested locale; the German test stops at once
    // when it is false.
    bool found = false;

private:
    // A QLocale made without arguments is a copy of the default locale at that moment, so scopes
    // must end in the reverse order they began.
    QLocale m_old;
};

// The completeness test looks at these templates only: a dialog left out of this list can lack a
// translation and still pass.
const DialogTemplate* const kTemplates[] = {
    &CVantrelOrbiluneDlg::WindowTemplate(), &COptGeneralDialog::PageTemplate(),
    &COptImagesDialog::PageTemplate(),      &COptLayersDialog::PageTemplate(),
    &COptAdvancedDialog::PageTemplate(),    &CPickLatDialog::DialogTemplateOf(),
    &CSaveWorldImage::DialogTemplateOf(),   &CAboutDlg::DialogTemplateOf(),
};

class Translations : public ::testing::Test {
protected:
    testsupport::WindowTestFolder folder;
};

// Asks a translator of its own that is never installed, so the application's current language has
// no influence. A lookup without an entry gives an empty string, which is what counts as
// untranslated here.
TEST_F(Translations, GermanAndFrenchTranslateEveryTextOfEveryDialog) {
    for (const char* language : {"de", "fr"}) {
        SCOPED_TRACE(language);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("vantrel-orbilune_%1").arg(language),
                                    ProgramFilePath(QStringLiteral("translations"))));
        for (const DialogTemplate* dialog : kTemplates) {
            // A dialog may have an empty caption but not a null one, while a control's text may be
            // either; there is nothing to look up for those.
            if (*dialog->caption) {
                EXPECT_FALSE(translator.translate(kTemplateTextContext, dialog->caption).isEmpty())
                    << dialog->caption;
            }
            for (const DialogControl& control : dialog->controls)
                if (control.text && *control.text) {
                    EXPECT_FALSE(translator.translate(kTemplateTextContext, control.text).isEmpty())
                        << "dialog " << dialog->id << ": \"" << control.text << "\"";
                }
        }
    }
}

TEST_F(Translations, TheShippedTranslationsHaveNoUnfinishedMessage) {
    for (const char* language : {"de", "fr"}) {
        QFile ts(QStringLiteral(TRANSLATIONS_SOURCE_DIR "/vantrel-orbilune_%1.ts").arg(language));
        ASSERT_TRUE(ts.open(QIODevice::ReadOnly)) << language;
        const QByteArray text = ts.readAll();
        // The floor keeps the three zero counts below from passing on an empty or truncated file,
        // which would contain none of the marks either.
        EXPECT_GT(text.count("<message>"), 150) << language;
        EXPECT_EQ(text.count("type=\"unfinished\""), 0) << language;
        EXPECT_EQ(text.count("type=\"vanished\""), 0) << language;
        EXPECT_EQ(text.count("type=\"obsolete\""), 0) << language;
    }
}

TEST_F(Translations, UnderAGermanLocaleTheWindowReadsGerman) {
    testsupport::WriteQuickHive();
    // Declared before the window, so the window is built with German in place and is destroyed
    // before the old language returns.
    const ScopedLanguage german{QLocale(QLocale::German, QLocale::Germany)};
    ASSERT_TRUE(german.found);
    EXPECT_EQ(TranslationLanguage(), "de");
    CVantrelOrbiluneDlg window;
    EXPECT_EQ(window.windowTitle(), "Vantrel Orbilune – Einstellungen");
    // Controls are found by object name, which is their number as text. The ampersand marks the
    // shortcut letter and is part of what text() returns, so the expected strings carry it.
    EXPECT_EQ(window.findChild<QPushButton*>("1004")->text(), "&Aktualisieren");
    EXPECT_EQ(window.findChild<QPushButton*>("2")->text(), "Abbrechen");
    auto* list = window.findChild<QListWidget*>("1035");
    EXPECT_EQ(list->item(0)->text(), "Allgemein");
    EXPECT_EQ(list->item(2)->text(), "Ebenen");
    EXPECT_EQ(window.Page(0)->findChild<QComboBox*>("1037")->itemText(1), "Hintergrundbild");
    EXPECT_EQ(window.Page(0)->findChild<QLabel*>("1036")->text(), "Allgemein");
    EXPECT_EQ(window.Page(3)->findChild<QPushButton*>("1066")->text(), "&Zurücksetzen");
    EXPECT_EQ(window.Page(2)->findChild<QPushButton*>("1057")->accessibleName(),
              "Ortsdatei wählen");
    // The help pages of the language.
    EXPECT_EQ(window.HelpPath(), QDir(folder.path()).filePath("help/de/general.htm"));
}

TEST_F(Translations, EnglishStaysTheSourceText) {
    testsupport::WriteQuickHive();
    const ScopedLanguage english{QLocale(QLocale::English, QLocale::UnitedStates)};
    EXPECT_EQ(TranslationLanguage(), "en");
    CVantrelOrbiluneDlg window;
    EXPECT_EQ(window.windowTitle(), "Vantrel Orbilune Settings");
    // English help lies directly in the help folder, without a language folder such as the "de" of
    // the German test.
    EXPECT_EQ(window.HelpPath(), QDir(folder.path()).filePath("help/general.htm"));
}

// Every page and tool in English, German and French, in a light and a dark palette, for a look.
TEST_F(Translations, ScreenshotsOfEveryPageInEnglishAndGermanLightAndDark) {
    testsupport::WriteQuickHive();
    const QPalette light = QApplication::palette();
    // setColor without a colour group sets the active, inactive and disabled colours alike, so
    // disabled texts show the same colour as enabled ones here.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(225, 225, 225));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(225, 225, 225));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(225, 225, 225));
    dark.setColor(QPalette::Link, QColor(110, 180, 255));
    dark.setColor(QPalette::Highlight, QColor(61, 126, 201));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    // In the order of the window's page list: the index is both the row clicked and the file's
    // name, so row 2 gives "layers".
    const char* pages[] = {"general", "images", "layers", "advanced"};
    // Three languages, two palettes and six pictures each (four pages, two tools) make 36 files.
    for (const QLocale::Language language : {QLocale::English, QLocale::German, QLocale::French}) {
        // Ends with each round, so the old locale is back before the next language is installed.
        const ScopedLanguage scoped{QLocale(language)};
        for (const bool isDark : {false, true}) {
            QApplication::setPalette(isDark ? dark : light);
            // The first two letters of a name such as "de_DE" give the language, so the dark
            // German pages begin with "de-dark-".
            const QString prefix = QStringLiteral("%1-%2-").arg(QLocale(language).name().left(2),
                                                                isDark ? QStringLiteral("dark")
                                                                       : QStringLiteral("light"));
            CVantrelOrbiluneDlg window;
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            // The preview is drawn on a worker thread; without this wait the screenshots could be
            // taken before its picture is there.
            ASSERT_TRUE(testsupport::WallpaperPreviewShown(window.Preview()));
            auto* list = window.findChild<QListWidget*>("1035");
            for (int page = 0; page < 4; ++page) {
                // An item's rectangle is in the viewport's coordinates, so the click must go to
                // the viewport and not to the list itself.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(page)).center());
                // Lets events queued by the page change run before the window is grabbed.
                QApplication::processEvents();
                EXPECT_TRUE(testsupport::SaveScreenshot(
                    &window, testsupport::ScreenshotPath(prefix + pages[page] + ".png")));
            }
            // Shown with show(), which returns at once, so the test can take the picture and go
            // on. The settings it points to belong to the window, which is declared earlier and so
            // outlives both tools.
            CSaveWorldImage save(&window);
            save.m_pSettings = &window.Settings();
            save.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&save));
            EXPECT_TRUE(testsupport::SaveScreenshot(
                &save, testsupport::ScreenshotPath(prefix + "save.png")));
            save.close();
            CPickLatDialog pick(&window);
            pick.m_pSettings = &window.Settings();
            pick.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick));
            EXPECT_TRUE(testsupport::SaveScreenshot(
                &pick, testsupport::ScreenshotPath(prefix + "pick.png")));
        }
    }
    // The palette belongs to the whole application and would otherwise stay dark for the tests
    // that follow.
    QApplication::setPalette(light);
}

} // namespace
