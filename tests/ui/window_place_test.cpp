// What the window keeps between openings besides the settings: its place on the screen; and
// what the Layers page's colour and font buttons show.

#include "settings/vo_settings.h"
#include "ui/opt_layers_dialog.h"
#include "ui/page_host.h"
#include "ui/vantrel_orbilune_dlg.h"
#include "ui/window_fixture.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowPlace : public ::testing::Test {
protected:
    testsupport::WindowTestFolder folder;
};

TEST_F(WindowPlace, TheWindowOpensWhereItLastClosedAndStaysOnTheScreen) {
    testsupport::WriteQuickHive();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The place a window takes with nothing remembered, noted so that the second window can be
    // told from one that merely opened where it usually does.
    QPoint centred;
    {
        CVantrelOrbiluneDlg window;
        centred = window.pos();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.move(area.topLeft() + QPoint(5, 7));
        window.hide();
    }
    {
        CVantrelOrbiluneDlg window;
        // Checked before show(), so the constructor alone has to have put the window there.
        EXPECT_EQ(window.pos(), area.topLeft() + QPoint(5, 7)) << "where it was";
        EXPECT_NE(window.pos(), centred);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // bottomRight() is the last pixel inside the area, for example (1279, 1023) for 1280 by
        // 1024 at the origin, so nearly all of the window lies outside.
        window.move(area.bottomRight()); // mostly off the screen
        window.hide();
    }
    CVantrelOrbiluneDlg window;
    EXPECT_TRUE(area.contains(window.geometry())) << "kept within the screen";
}

TEST(LayerChoices, ColorButtonsShowTheirColourAndFontButtonsTheirFont) {
    testsupport::EnsureWidgetApplication();
    testsupport::PageHost host;
    host.settings.SetColorBorders(0x0000FF); // red, as 0x00BBGGRR
    host.settings.SetFontZones(QStringLiteral("DejaVu Serif"));
    host.settings.SetFontBoldZones(1);
    host.settings.SetFontItalicZones(0);
    auto* page = host.AddPage<COptLayersDialog>();
    host.ShowPage(page);
    auto* borders = page->Control<QPushButton>(1061);
    // The icon is drawn at the size the button uses, and its middle pixel is compared, so an
    // outline round the swatch would not matter.
    const QImage swatch = borders->icon().pixmap(borders->iconSize()).toImage();
    ASSERT_FALSE(swatch.isNull());
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(Qt::red));
    EXPECT_TRUE(borders->toolTip().contains("#ff0000")) << borders->toolTip().toStdString();
    auto* zonesFont = page->Control<QPushButton>(1060);
    EXPECT_EQ(zonesFont->font().family(), "DejaVu Serif");
    EXPECT_TRUE(zonesFont->font().bold());
    EXPECT_FALSE(zonesFont->font().italic());
    // The test sets no size, so the 8 points come from a default and this text has to change with
    // it.
    EXPECT_TRUE(zonesFont->toolTip().contains("DejaVu Serif, 8 points, bold"))
        << zonesFont->toolTip().toStdString();
}

} // namespace
