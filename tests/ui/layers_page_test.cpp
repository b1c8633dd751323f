// The Layers page: switches and paths loaded on show and stored on hide, each box enabling
// its layer's controls, the "..." buttons filling the edits, and the font and colour buttons
// writing their own layer's settings at once.

#include "ui/color_choice.h"
#include "ui/opt_layers_dialog.h"

#include "ui/file_dialog_choice.h"
#include "ui/modal_dialog.h"
#include "ui/page_fixture.h"
#include "ui/page_host.h"
#include "ui/ui_test_app.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using LayersPage = testsupport::PageOnWindow<COptLayersDialog>;

// The ids that Control() looks the page's widgets up by. These four are the layers' check boxes;
// the next line holds the path edits of the three layers that have a path.
constexpr int kLocations = 1053, kBorders = 1058, kZones = 1063, kClouds = 1067;
constexpr int kLocationsPath = 1054, kBordersPath = 1059, kZonesPath = 1064;

// Writes only the settings, not the boxes, so the tests call it before page.show(), when the page
// loads the switches.
void SetAllLayers(CVOSettings& settings, Bool32 on) {
    settings.SetDrawLocations(on);
    settings.SetDrawBorders(on);
    settings.SetDrawZones(on);
    settings.SetDrawClouds(on);
}

TEST(LayersPage, SwitchesAndPathsAreLoadedOnShowAndStoredAsTypedOnHide) {
    LayersPage p;
    p.settings.SetDrawLocations(1);
    p.settings.SetDrawBorders(0);
    p.settings.SetDrawZones(2); // only 1 is on
    p.settings.SetDrawClouds(1);
    // The three paths differ, so an edit loaded from another layer's setting fails the checks
    // below.
    p.settings.SetPathLocations("/data/places.csv");
    p.settings.SetPathBorders("/data/borders.png");
    p.settings.SetPathZones("/data/zones.png");
    p.page.show();
    EXPECT_TRUE(p.Control<QCheckBox>(kLocations)->isChecked());
    EXPECT_FALSE(p.Control<QCheckBox>(kBorders)->isChecked());
    EXPECT_FALSE(p.Control<QCheckBox>(kZones)->isChecked());
    EXPECT_TRUE(p.Control<QCheckBox>(kClouds)->isChecked());
    EXPECT_EQ(p.Control<QLineEdit>(kLocationsPath)->text(), "/data/places.csv");
    EXPECT_EQ(p.Control<QLineEdit>(kBordersPath)->text(), "/data/borders.png");
    EXPECT_EQ(p.Control<QLineEdit>(kZonesPath)->text(), "/data/zones.png");

    // Borders goes from 0 to 1 and clouds from 1 to 0, so the store is seen in both directions.
    // Locations and zones stay unclicked and must come back as they were loaded.
    QTest::mouseClick(p.Control(kBorders), Qt::LeftButton);
    QTest::mouseClick(p.Control(kClouds), Qt::LeftButton);
    p.Control<QLineEdit>(kBordersPath)->setText("relative name.jpg");
    p.Control<QLineEdit>(kZonesPath)->clear();
    EXPECT_EQ(p.settings.GetDrawBorders(), 0) << "boxes reach the settings only at a store";
    EXPECT_EQ(p.settings.GetPathZones(), "/data/zones.png");
    const Colorref zonesColor = 0x00123456;
    // Changed in the settings while the page is open. The check after hide() shows that the store
    // leaves the colour alone instead of writing back one remembered from the load.
    p.settings.SetColorZones(zonesColor);

    p.page.hide();
    EXPECT_EQ(p.settings.GetDrawLocations(), 1);
    EXPECT_EQ(p.settings.GetDrawBorders(), 1);
    // The 2 was loaded as an unchecked box, and the store writes the box's state, so even an
    // untouched box turns 2 into 0.
    EXPECT_EQ(p.settings.GetDrawZones(), 0);
    EXPECT_EQ(p.settings.GetDrawClouds(), 0);
    EXPECT_EQ(p.settings.GetPathBorders(), "relative name.jpg") << "stored as typed";
    EXPECT_EQ(p.settings.GetPathZones(), "") << "the page checks nothing";
    EXPECT_EQ(p.settings.GetColorZones(), zonesColor);

    // The next validation puts the default time-zones file back, and its default colour.
    p.settings.Validate();
    EXPECT_TRUE(p.settings.GetPathZones().endsWith("/Time Zones.jpg"));
    // A Colorref keeps red in its lowest byte, so this is red 0x40, green 0x80 and blue 0x80.
    // Validate() replaced the 0x00123456 set above although only the path had been emptied.
    EXPECT_EQ(p.settings.GetColorZones(), 0x00808040u);
}

TEST(LayersPage, EachBoxEnablesItsLayersControls) {
    const struct {
        int box;
        // The ids that must go grey when the box is cleared. As it is a set, count(id) gives 0 or
        // 1 and the order of the ids does not matter.
        std::set<int> controls;
    } layers[] = {
        {kLocations, {1055, 1056, 1054, 1057}},
        {kBorders, {1061, 1059, 1062}},
        {kZones, {1060, 1065, 1064, 1066}},
        {kClouds, {}}, // its colour button 1068 stays enabled
    };
    // The union of the sets above plus 1068. A control that is added to a layer has to be listed
    // in both places, or the loops below pass it by.
    const int allControls[] = {1055, 1056, 1054, 1057, 1061, 1059,
                               1062, 1060, 1065, 1064, 1066, 1068};
    for (const auto& layer : layers) {
        // A new page for each layer, so every round starts with all four boxes checked and nothing
        // left over from the previous clicks.
        LayersPage p;
        SetAllLayers(p.settings, 1);
        p.page.show();
        // The box was loaded checked, so this click clears it. For borders, 1061, 1059 and 1062
        // must now be disabled and the other nine still enabled, which also catches a box that
        // greys out a neighbour's controls.
        QTest::mouseClick(p.Control(layer.box), Qt::LeftButton);
        for (int id : allControls)
            EXPECT_EQ(p.Control(id)->isEnabled(), !layer.controls.count(id))
                << "box " << layer.box << " cleared, control " << id;
        QTest::mouseClick(p.Control(layer.box), Qt::LeftButton);
        for (int id : allControls)
            EXPECT_TRUE(p.Control(id)->isEnabled()) << "box " << layer.box << ", control " << id;
        EXPECT_EQ(p.settings.GetDrawLocations(), 1) << "nothing written by a click";
    }

    // Loading applies the same rule.
    LayersPage p;
    // With all four switches off the other eleven controls start disabled, without any click. Only
    // 1068 belongs to no box's set.
    SetAllLayers(p.settings, 0);
    p.page.show();
    for (int id : allControls)
        EXPECT_EQ(p.Control(id)->isEnabled(), id == 1068) << id;
}

TEST(LayersPage, BrowseFillsTheEditWithTheLayersFilter) {
    QTemporaryDir dir;
    // The space in the name checks that the path reaches the edit whole.
    const QString csv = dir.filePath("my places.csv");
    const QString png = dir.filePath("zones.png");
    for (const QString& path : {csv, png}) {
        // The file is created empty and closed by its destructor at the end of each round. The
        // directory and both files go when `dir` leaves the test.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList images = {"Images (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)",
                                "All Files (*)"};
    const struct {
        int button, edit;
        // A pointer to the layer's getter, so that one loop can read each layer's own path through
        // (p.settings.*c.get)().
        QString (CVOSettings::*get)() const;
        QString chosen;
        QStringList filters;
    } cases[] = {
        {1057,
         kLocationsPath,
         &CVOSettings::GetPathLocations,
         csv,
         {"CSV Files (*.csv)", "All Files (*)"}},
        {1062, kBordersPath, &CVOSettings::GetPathBorders, png, images},
        {1066, kZonesPath, &CVOSettings::GetPathZones, png, images},
    };
    for (const auto& c : cases) {
        LayersPage p;
        SetAllLayers(p.settings, 1);
        p.page.show();
        // The path before browsing. Comparing with it after OK shows that the button filled only
        // the edit.
        const QString stored = (p.settings.*c.get)();
        QStringList filters;
        // Armed before the click, because the click does not return until the dialog has closed.
        // That is also why the lambda may capture locals by reference and why `filters` can be
        // checked right after the click.
        testsupport::WhenDialogOpens<QFileDialog>([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            testsupport::OpenExistingFile(dialog, c.chosen);
        });
        QTest::mouseClick(p.Control(c.button), Qt::LeftButton);
        EXPECT_EQ(filters, c.filters) << c.button;
        EXPECT_EQ(p.Control<QLineEdit>(c.edit)->text(), c.chosen) << c.button;
        EXPECT_EQ((p.settings.*c.get)(), stored) << "the settings get the path at a store";

        // The edit now holds the chosen path, so a Cancel that emptied it or brought back the
        // stored path would show.
        testsupport::WhenDialogOpens<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QTest::mouseClick(p.Control(c.button), Qt::LeftButton);
        EXPECT_EQ(p.Control<QLineEdit>(c.edit)->text(), c.chosen) << "cancel keeps the edit";
        p.page.hide();
        EXPECT_EQ((p.settings.*c.get)(), c.chosen);
    }
}

TEST(LayersPage, ColourButtonsWriteTheirLayersColourAtOnce) {
    const struct {
        int button;
        Colorref (CVOSettings::*get)() const;
    } cases[] = {
        {1056, &CVOSettings::GetColorLocations},
        {1061, &CVOSettings::GetColorBorders},
        {1065, &CVOSettings::GetColorZones},
        {1068, &CVOSettings::GetColorClouds},
    };
    LayersPage p;
    SetAllLayers(p.settings, 1);
    p.page.show();
    for (const auto& c : cases) {
        // Read anew for each button, since the dialog has to open on the colour of its own layer.
        const Colorref before = (p.settings.*c.get)();
        QColor initial;
        testsupport::WhenDialogOpens<QColorDialog>([&](QColorDialog* dialog) {
            initial = dialog->currentColor();
            // The low byte of the button's id serves as blue, so each layer gets a different
            // colour: 1056 is 0x420 and gives 0x20, 1068 is 0x42C and gives 0x2C.
            dialog->setCurrentColor(QColor(0x12, 0x34, c.button & 0xFF));
            dialog->accept();
        });
        QTest::mouseClick(p.Control(c.button), Qt::LeftButton);
        EXPECT_EQ(initial, ColorOfColorref(before)) << c.button;
        // Red 0x12 is the lowest byte, green 0x34 the next and blue the third, so button 1056 must
        // store 0x00203412. The cast comes before the shift, and the shift binds tighter than the
        // |.
        EXPECT_EQ((p.settings.*c.get)(), 0x00003412u | Colorref(c.button & 0xFF) << 16) << c.button;
    }

    // Cancel changes nothing; the custom colours last from one dialog to the next.
    const Colorref clouds = p.settings.GetColorClouds();
    testsupport::WhenDialogOpens<QColorDialog>([](QColorDialog* dialog) {
        // The custom colours are static in QColorDialog and not part of one dialog, so slot 0 is
        // set here although the dialog is then rejected.
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        dialog->setCurrentColor(Qt::red);
        dialog->reject();
    });
    QTest::mouseClick(p.Control(1068), Qt::LeftButton);
    EXPECT_EQ(p.settings.GetColorClouds(), clouds);
    QColor custom;
    testsupport::WhenDialogOpens<QColorDialog>([&](QColorDialog* dialog) {
        custom = QColorDialog::customColor(0);
        dialog->reject();
    });
    QTest::mouseClick(p.Control(1068), Qt::LeftButton);
    EXPECT_EQ(custom, QColor(1, 2, 3));
}

TEST(LayersPage, FontButtonsEditTheirOwnLayersFontAtOnce) {
    const QString sans = QStringLiteral("DejaVu Sans"), serif = QStringLiteral("DejaVu Serif");
    LayersPage p;
    ASSERT_TRUE(QFontDatabase::hasFamily(sans) && QFontDatabase::hasFamily(serif));
    // The bold faces come with fonts-dejavu-core, the italic ones with fonts-dejavu-extra.
    ASSERT_TRUE(QFontDatabase::styles(serif).contains(QStringLiteral("Italic")))
        << "DejaVu Serif has no italic face (scripts/install-deps.sh installs fonts-dejavu-extra)";
    SetAllLayers(p.settings, 1);
    // The two layers differ in every attribute: sans, 8, bold and upright here, serif, 12, not
    // bold and italic for the zones. A button that reads or writes the wrong layer cannot go
    // unnoticed.
    p.settings.SetFontLocations(sans);
    p.settings.SetFontSizeLocations(8);
    p.settings.SetFontBoldLocations(1);
    p.settings.SetFontItalicLocations(0);
    p.settings.SetFontZones(serif);
    p.settings.SetFontSizeZones(12);
    p.settings.SetFontBoldZones(0);
    p.settings.SetFontItalicZones(1);
    p.page.show();

    // The time-zones button starts from the time-zones font and writes back to it.
    QFont initial;
    testsupport::WhenDialogOpens<QFontDialog>([&](QFontDialog* dialog) {
        initial = dialog->currentFont();
        // Changes all four zones attributes at once: serif to sans, 12 to 10, bold from 0 to 1 and
        // italic from 1 to 0.
        QFont chosen = QFontDatabase::font(sans, QStringLiteral("Bold"), 10);
        dialog->setCurrentFont(chosen);
        dialog->accept();
    });
    QTest::mouseClick(p.Control(1060), Qt::LeftButton);
    EXPECT_EQ(initial.family(), serif);
    EXPECT_EQ(initial.pointSize(), 12);
    EXPECT_TRUE(initial.italic());
    EXPECT_NE(initial.weight(), QFont::Bold);
    EXPECT_EQ(p.settings.GetFontZones(), sans);
    EXPECT_EQ(p.settings.GetFontSizeZones(), 10u);
    EXPECT_EQ(p.settings.GetFontBoldZones(), 1);
    EXPECT_EQ(p.settings.GetFontItalicZones(), 0);
    EXPECT_EQ(p.settings.GetFontLocations(), sans);
    EXPECT_EQ(p.settings.GetFontSizeLocations(), 8u) << "the other layer's font is untouched";
    EXPECT_EQ(p.settings.GetFontBoldLocations(), 1);

    // The locations button starts from the locations font; Cancel changes nothing.
    testsupport::WhenDialogOpens<QFontDialog>([&](QFontDialog* dialog) {
        // Overwrites the font kept from the first dialog. Sans, 8 and bold are still expected, as
        // the first dialog wrote only to the zones.
        initial = dialog->currentFont();
        dialog->setCurrentFont(QFontDatabase::font(serif, QStringLiteral("Book"), 20));
        dialog->reject();
    });
    QTest::mouseClick(p.Control(1055), Qt::LeftButton);
    EXPECT_EQ(initial.family(), sans);
    EXPECT_EQ(initial.pointSize(), 8);
    EXPECT_EQ(initial.weight(), QFont::Bold);
    EXPECT_EQ(p.settings.GetFontLocations(), sans);
    EXPECT_EQ(p.settings.GetFontSizeLocations(), 8u);
}

// Clicks the item `text` in whichever of the dialog's lists holds it.
void ClickListItem(QWidget* dialog, const QString& text) {
    // Takes the first list that holds the text. MatchExactly compares the whole item, so "Bold"
    // does not hit a style such as "Bold Oblique", and the search starts at row 0 and stops at one
    // hit.
    for (auto* list : dialog->findChildren<QListView*>()) {
        const auto found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text,
                                                1, Qt::MatchExactly);
        if (found.isEmpty())
            continue;
        // Must come before the click: visualRect() is in viewport coordinates, and the centre of
        // an item scrolled out of view would lie outside the viewport.
        list->scrollTo(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(found[0]).center());
        return;
    }
    // Records the failure without ending the test, so the caller still goes on to accept the
    // dialog.
    ADD_FAILURE() << "no list offers " << text.toStdString();
}

TEST(LayersPage, TheFontDialogOffersOnlyWhatIsStoredAndKeepsAnUnchangedFace) {
    LayersPage p;
    SetAllLayers(p.settings, 1);
    p.settings.SetFontZones(QStringLiteral("DejaVu Serif"));
    p.page.show();

    // Family, size, bold and italic are all it shows: no effects, no writing system.
    QStringList offered;
    testsupport::WhenDialogOpens<QFontDialog>([&](QFontDialog* dialog) {
        // isVisibleTo() leaves out widgets that the dialog holds but hides, so only what a user
        // would see is collected.
        for (auto* box : dialog->findChildren<QCheckBox*>())
            if (box->isVisibleTo(dialog))
                offered << box->text();
        for (auto* combo : dialog->findChildren<QComboBox*>())
            if (combo->isVisibleTo(dialog))
                offered << QStringLiteral("a list");
        for (auto* label : dialog->findChildren<QLabel*>())
            if (label->isVisibleTo(dialog) && label->text().contains(QStringLiteral("Writing")))
                offered << label->text();
        // A screenshot needs a window that is on screen. A failed ASSERT leaves only this lambda
        // and skips the reject(); WhenDialogOpens then reports the open dialog and closes it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        ASSERT_TRUE(
            testsupport::SaveScreenshot(dialog, testsupport::ScreenshotPath("font-dialog.png")));
        dialog->reject();
    });
    QTest::mouseClick(p.Control(1060), Qt::LeftButton);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(QStringLiteral(", ")).toStdString();

    // A face that is not installed opens on a stand-in; OK keeps the stored face, with the
    // size, bold and italic as chosen.
    const struct {
        const char* what;
        QString stored;
        // Whether the test picks another family in the dialog. Only then may the stored face
        // change, so `kept` equals `stored` in the two cases where this is false.
        bool changeFamily;
        QString kept;
    } cases[] = {
        {"an absent face, unchanged", QStringLiteral("Verdana"), false, QStringLiteral("Verdana")},
        {"an installed face, unchanged", QStringLiteral("DejaVu Serif"), false,
         QStringLiteral("DejaVu Serif")},
        {"an absent face, replaced", QStringLiteral("Verdana"), true,
         QStringLiteral("DejaVu Sans Mono")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The absent cases prove something only where Verdana is not installed, so the test stops
        // if it is.
        ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("Verdana")));
        // Set while the page is already open, so the button has to read the font at the click and
        // not at the last load. Size and bold are put back too, since the round before left 14 and
        // 1.
        p.settings.SetFontZones(c.stored);
        p.settings.SetFontSizeZones(9);
        p.settings.SetFontBoldZones(0);
        testsupport::WhenDialogOpens<QFontDialog>([&](QFontDialog* dialog) {
            // As a user does it: a click in the family, style and size lists.
            if (c.changeFamily)
                ClickListItem(dialog, QStringLiteral("DejaVu Sans Mono"));
            // The style and size come after the family, because QFontDialog refills those two
            // lists when the family changes.
            ClickListItem(dialog, QStringLiteral("Bold"));
            ClickListItem(dialog, QStringLiteral("14"));
            dialog->accept();
        });
        QTest::mouseClick(p.Control(1060), Qt::LeftButton);
        // In the first case the dialog shows a substitute for Verdana, and the new size and style
        // are stored without the substitute's name replacing it.
        EXPECT_EQ(p.settings.GetFontZones(), c.kept);
        EXPECT_EQ(p.settings.GetFontSizeZones(), 14u);
        EXPECT_EQ(p.settings.GetFontBoldZones(), 1);
    }
}

} // namespace

namespace {

// The check boxes for the lights in the sky; the next id is the spin box that goes with the
// moonlight box.
constexpr int kMoon = 1071, kSunPoint = 1072, kAurora = 1073, kMoonlight = 1074;
constexpr int kMoonlightPercent = 1075;

TEST(LayersPage, TheSkysLightsAreLoadedAndStoredWithTheMoonlightsPercentage) {
    LayersPage p;
    p.settings.SetDrawMoon(1);
    p.settings.SetDrawSunPoint(0);
    p.settings.SetDrawAurora(1);
    // No separate switch is set for the moonlight: a percentage above 0 loads as a checked box,
    // and 0 stands for off.
    p.settings.SetMoonlightPercent(70);
    p.page.show();
    EXPECT_TRUE(p.Control<QCheckBox>(kMoon)->isChecked());
    EXPECT_FALSE(p.Control<QCheckBox>(kSunPoint)->isChecked());
    EXPECT_TRUE(p.Control<QCheckBox>(kAurora)->isChecked());
    EXPECT_TRUE(p.Control<QCheckBox>(kMoonlight)->isChecked());
    // The same pointer is used again after the page is hidden and shown, so the test relies on the
    // page keeping its widgets.
    auto* percent = p.Control<QSpinBox>(kMoonlightPercent);
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->value(), 70);
    EXPECT_TRUE(percent->isEnabled());

    // Each control says what it is to a screen reader.
    for (int id : {kMoon, kSunPoint, kAurora, kMoonlight, kMoonlightPercent})
        EXPECT_FALSE(p.Control(id)->accessibleName().isEmpty()) << id;

    // The sun point goes from 0 to 1 and the aurora from 1 to 0, while the moon is left alone and
    // must stay 1.
    QTest::mouseClick(p.Control(kSunPoint), Qt::LeftButton);
    QTest::mouseClick(p.Control(kAurora), Qt::LeftButton);
    percent->setValue(35);
    p.page.hide();
    EXPECT_EQ(p.settings.GetDrawMoon(), 1);
    EXPECT_EQ(p.settings.GetDrawSunPoint(), 1);
    EXPECT_EQ(p.settings.GetDrawAurora(), 0);
    EXPECT_EQ(p.settings.GetMoonlightPercent(), 35u);

    // Unchecking the moonlight turns it off and greys its percentage out.
    p.page.show();
    // The stored 35 loaded the box as checked, so this click clears it. The hide then stores 0,
    // the value for off, instead of the last percentage.
    QTest::mouseClick(p.Control(kMoonlight), Qt::LeftButton);
    EXPECT_FALSE(percent->isEnabled());
    p.page.hide();
    EXPECT_EQ(p.settings.GetMoonlightPercent(), 0u);

    // Checked again, it offers a percentage to start from.
    p.page.show();
    // The box was loaded unchecked from 0, so this click checks it. The spin box then offers 50,
    // neither the stored 0 nor the earlier 35.
    QTest::mouseClick(p.Control(kMoonlight), Qt::LeftButton);
    EXPECT_TRUE(percent->isEnabled());
    EXPECT_EQ(percent->value(), 50);
}

} // namespace
