// The window's smaller promises: it opens where it last closed; the Layers page's colour and
// font buttons show their choice; the page list shows the focus; Shift+F1 opens the About box;
// Save World Image saves on Enter, says UTC and keeps its entries while the window is open;
// the font dialog opens on the stored slant.

#include "settings/vo_settings.h"
#include "ui/about_dlg.h"
#include "ui/font_choice.h"
#include "ui/modal_answer.h"
#include "ui/modal_dialog.h"
#include "ui/opt_layers_dialog.h"
#include "ui/page_host.h"
#include "ui/save_world_image.h"
#include "ui/vantrel_orbilune_dlg.h"
#include "ui/window_fixture.h"

#include <QDateEdit>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The folder is made before each test body and goes after the body's windows, so it outlasts every
// window a test opens.
class WindowPlace : public ::testing::Test {
protected:
    testsupport::WindowTestFolder folder;
};

// Three windows live one after another, each gone before the next is made, so the place cannot
// travel in a window object and has to be kept somewhere that outlives it.
TEST_F(WindowPlace, TheWindowOpensWhereItLastClosedAndStaysOnTheScreen) {
    testsupport::WriteQuickHive();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint centred;
    {
        CVantrelOrbiluneDlg window;
        centred = window.pos();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The two offsets differ, so swapped coordinates would show: with an area that starts at
        // (0, 0) the next window has to open at (5, 7), not at (7, 5).
        window.move(area.topLeft() + QPoint(5, 7));
        window.hide();
    }
    {
        CVantrelOrbiluneDlg window;
        EXPECT_EQ(window.pos(), area.topLeft() + QPoint(5, 7)) << "where it was";
        EXPECT_NE(window.pos(), centred);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.move(area.bottomRight()); // mostly off the screen
        window.hide();
    }
    CVantrelOrbiluneDlg window;
    // contains() with a rectangle asks for all of it to lie inside, so a window that keeps just
    // its top left corner on the screen fails.
    EXPECT_TRUE(area.contains(window.geometry())) << "kept within the screen";
}

TEST(LayerChoices, ColorButtonsShowTheirColourAndFontButtonsTheirFont) {
    testsupport::EnsureWidgetApplication();
    testsupport::PageHost host;
    // The low byte is red, so 0x0000FF is red 255, green 0, blue 0, which the tooltip writes the
    // other way round as #ff0000. Read as RRGGBB it would be blue, and both checks below would
    // fail.
    host.settings.SetColorBorders(0x0000FF); // red, as 0x00BBGGRR
    host.settings.SetFontZones(QStringLiteral("DejaVu Serif"));
    host.settings.SetFontBoldZones(1);
    host.settings.SetFontItalicZones(0);
    auto* page = host.AddPage<COptLayersDialog>();
    host.ShowPage(page);
    auto* borders = page->Control<QPushButton>(1061);
    const QImage swatch = borders->icon().pixmap(borders->iconSize()).toImage();
    ASSERT_FALSE(swatch.isNull());
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(Qt::red));
    EXPECT_TRUE(borders->toolTip().contains("#ff0000")) << borders->toolTip().toStdString();
    auto* zonesFont = page->Control<QPushButton>(1060);
    EXPECT_EQ(zonesFont->font().family(), "DejaVu Serif");
    EXPECT_TRUE(zonesFont->font().bold());
    EXPECT_FALSE(zonesFont->font().italic());
    EXPECT_TRUE(zonesFont->toolTip().contains("DejaVu Serif, 8 points, bold"))
        << zonesFont->toolTip().toStdString();
}

TEST_F(WindowPlace, ThePageListShowsWhetherItHasTheFocus) {
    testsupport::WriteQuickHive();
    CVantrelOrbiluneDlg window;
    window.show();
    window.activateWindow();
    // Qt reports hasFocus() just for a widget in the active window, so waiting for the window to
    // be exposed would not be enough here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* list = window.findChild<QListWidget*>("1035");
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    const QColor focused = list->palette().color(QPalette::Active, QPalette::Highlight);
    // The window stays active while the focus goes to a button, so both readings use the Active
    // colour group and a difference comes from the list's own palette.
    window.findChild<QPushButton*>("1")->setFocus();
    const QColor unfocused = list->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(focused, window.palette().color(QPalette::Active, QPalette::Highlight));
    // Sums the differences of the three channels, from 0 to 765. A change of 20 in each gives 60
    // and is not enough, as the check asks for more than 60.
    const auto gap = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    EXPECT_GT(gap(focused, unfocused), 60) << "the focus is plain to see";
}

TEST_F(WindowPlace, ShiftF1OpensTheAboutBox) {
    testsupport::WriteQuickHive();
    CVantrelOrbiluneDlg window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bool opened = false;
    // Set up before the key press, because a modal box holds up the code that opens it until it is
    // closed. accept() lets the key press return, and `opened` is read right after.
    testsupport::AnswerModal<CAboutDlg>([&](CAboutDlg* about) {
        opened = true;
        about->accept();
    });
    QTest::keyClick(&window, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(opened);
}

TEST_F(WindowPlace, SaveWorldImageSavesOnEnterSaysUtcAndKeepsItsEntriesWhileTheWindowIsOpen) {
    testsupport::WriteQuickHive();
    CVantrelOrbiluneDlg window;
    {
        CSaveWorldImage save(&window);
        save.m_pSettings = &window.Settings();
        save.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&save));
        // In a QDialog, Return in a line edit presses the default button, so this property decides
        // whether Enter saves or closes.
        EXPECT_TRUE(save.findChild<QPushButton*>("1087")->isDefault()) << "Save";
        EXPECT_FALSE(save.findChild<QPushButton*>("1")->isDefault()) << "Close";
        EXPECT_TRUE(save.findChild<QDateEdit*>("1079")->text().endsWith(" UTC"));
        EXPECT_TRUE(save.findChild<QTimeEdit*>("1042")->text().endsWith(" UTC"));
        save.findChild<QLineEdit*>("1081")->setText("0"); // refused: Enter shows why
        save.findChild<QLineEdit*>("1082")->setText("60");
        save.findChild<QLineEdit*>("1085")->setText("kept.jpg");
        // Has to exist before the key press, since the box runs its own event loop inside it. The
        // message caught is the proof that Enter reached Save.
        testsupport::MessageBoxCatcher box;
        QTest::keyClick(save.findChild<QLineEdit*>("1085"), Qt::Key_Return);
        EXPECT_TRUE(box.text().contains("Number of images must be at least 1."))
            << box.text().toStdString();
        EXPECT_TRUE(save.isVisible()) << "Enter does not close the tool";
        save.close();
    }
    CSaveWorldImage again(&window);
    again.m_pSettings = &window.Settings();
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    // The refused 0 comes back too, so entries are kept as typed and not just once they have been
    // accepted.
    EXPECT_EQ(again.findChild<QLineEdit*>("1081")->text(), "0");
    EXPECT_EQ(again.findChild<QLineEdit*>("1082")->text(), "60");
    EXPECT_EQ(again.findChild<QLineEdit*>("1085")->text(), "kept.jpg");
}

// (Here rather than beside the other font tests: a font dialog opened before the Images page's
// file-chooser test makes that test's chooser miss its file.)
TEST(FontChoiceDialog, OpensOnTheStoredSlantAlsoForAStandInAndShowsItsSample) {
    testsupport::EnsureWidgetApplication();
    QWidget owner; // the dialog belongs to a window, as on the Layers page
    owner.show();
    const struct {
        const char* face; // "Verdana" is not installed here: a stand-in opens
        bool bold;
        bool italic;
    } cases[] = {
        {"Verdana", false, false},     {"Verdana", false, true},    {"Verdana", true, false},
        {"DejaVu Sans", false, false}, {"DejaVu Sans", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        LayerFont font{QString::fromLatin1(c.face), 9, c.bold, c.italic};
        // Starts as the wrong answer, so that a callback that never ran fails the check below
        // instead of passing by chance.
        bool openedItalic = !c.italic;
        QString sample;
        testsupport::WhenDialogOpens<QFontDialog>([&](QFontDialog* dialog) {
            openedItalic = dialog->currentFont().italic() ||
                           dialog->currentFont().style() != QFont::StyleNormal;
            // Finds Qt's own sample field by its internal object name. If that name is not there,
            // `sample` stays empty and the check below fails.
            if (auto* edit = dialog->findChild<QLineEdit*>("qt_fontDialog_sampleEdit"))
                sample = edit->text();
            dialog->accept();
        });
        ASSERT_TRUE(PickFont(&owner, font));
        EXPECT_EQ(openedItalic, c.italic);
        EXPECT_FALSE(sample.trimmed().isEmpty()) << "the sample shows the font";
        EXPECT_EQ(font.italic, c.italic) << "an unchanged choice keeps the slant";
        EXPECT_EQ(font.bold, c.bold);
        EXPECT_EQ(font.face, QString::fromLatin1(c.face));
    }
}

} // namespace
