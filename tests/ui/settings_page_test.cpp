// The page contract: built from its template, loads when shown, stores when hidden.

#include "settings/vo_settings.h"
#include "ui/opt_advanced_dialog.h"
#include "ui/opt_general_dialog.h"
#include "ui/opt_images_dialog.h"
#include "ui/opt_layers_dialog.h"
#include "ui/settings_page.h"
#include "ui/ui_test_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The least a page needs here: a title to receive the title font and one edit for a setting.
constexpr DialogControl kControls[] = {
    {kPageTitleId, ControlKind::Static, "Test", 7, 7, 286, 21},
    {1038, ControlKind::Edit, "", 81, 62, 32, 14},
};
constexpr DialogTemplate kTemplate{900, "", 300, 270, "MS Shell Dlg", 8, kControls};

// Keeps the update frequency in its edit and counts the calls.
class CountingPage : public CSettingsPage {
public:
    CountingPage(QWidget* parent) : CSettingsPage(kTemplate, "test.htm", parent) {}
    // Replaces whatever the edit holds, so text that was not stored is lost at the next load.
    void LoadFromSettings() override {
        ++loads;
        Control<QLineEdit>(1038)->setText(QString::number(m_pSettings->GetUpdateFreq()));
    }
    // Text that is no number becomes 0, as toUInt() returns on failure.
    void StoreToSettings() override {
        ++stores;
        m_pSettings->SetUpdateFreq(Control<QLineEdit>(1038)->text().toUInt());
    }
    int loads = 0, stores = 0, firstShows = 0;

protected:
    void OnFirstShow() override { ++firstShows; }
};

TEST(SettingsPage, LoadsWhenShownAndStoresWhenHidden) {
    testsupport::EnsureWidgetApplication();
    CVOSettings settings;
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(24);
    QWidget window;
    CountingPage page(&window);
    // Settings and title font are set before Create() and the first show, since loading goes
    // through the settings pointer.
    page.m_pSettings = &settings;
    page.m_pTitleFont = &title;
    page.Create();
    EXPECT_EQ(page.objectName(), QStringLiteral("900"));
    EXPECT_EQ(page.size(), page.TemplatePixelSize());
    EXPECT_TRUE(page.isHidden());
    EXPECT_EQ(page.HelpTopic(), QStringLiteral("test.htm"));

    // The window is shown first, because a child widget gets its show event only once its parent
    // is visible.
    window.show();
    page.show();
    EXPECT_EQ(page.firstShows, 1);
    EXPECT_EQ(page.loads, 1);
    EXPECT_EQ(page.Control<QLabel>(kPageTitleId)->font(), title);
    // 15 is the update frequency of freshly constructed settings.
    EXPECT_EQ(page.Control<QLineEdit>(1038)->text(), QStringLiteral("15"));

    page.Control<QLineEdit>(1038)->setText("42");
    // Hiding the page itself, as when the user switches to another one, stores the 42 just
    // entered.
    page.hide();
    EXPECT_EQ(page.stores, 1);
    EXPECT_EQ(settings.GetUpdateFreq(), 42u);

    // Changed while the page is hidden: showing it again must load the 7, not bring back its old
    // 42, and must not repeat the first-time setup.
    settings.SetUpdateFreq(7);
    page.show();
    EXPECT_EQ(page.firstShows, 1) << "set up once";
    EXPECT_EQ(page.Control<QLineEdit>(1038)->text(), QStringLiteral("7"));

    // The window closing hides its pages without storing them.
    page.Control<QLineEdit>(1038)->setText("99");
    // Here the page disappears only along with its parent, so the 99 is dropped and the setting
    // stays 7.
    window.hide();
    EXPECT_EQ(page.stores, 1);
    EXPECT_EQ(settings.GetUpdateFreq(), 7u);
}

TEST(SettingsPage, TheFourPagesHaveTheirTemplatesAndTopics) {
    testsupport::EnsureWidgetApplication();
    COptGeneralDialog general;
    COptImagesDialog images;
    COptLayersDialog layers;
    COptAdvancedDialog advanced;
    // The pages are only constructed, without settings, Create() or a show, so template, topic and
    // object name must be there from the constructor on. The advanced page is one unit lower than
    // the others.
    const struct {
        CSettingsPage* page;
        int id, cy;
        const char* topic;
    } pages[] = {{&general, 145, 270, "general.htm"},
                 {&images, 146, 270, "images.htm"},
                 {&layers, 147, 270, "layers.htm"},
                 {&advanced, 149, 269, "advanced.htm"}};
    for (const auto& p : pages) {
        EXPECT_EQ(p.page->Template().id, p.id);
        EXPECT_EQ(p.page->Template().cx, 300);
        EXPECT_EQ(p.page->Template().cy, p.cy);
        EXPECT_EQ(p.page->HelpTopic(), QString::fromLatin1(p.topic));
        EXPECT_EQ(p.page->objectName(), QString::number(p.id));
    }
}

} // namespace
