/*
 * Places a map, red in the west and blue in the east, into bitmaps of several shapes and checks
 * the pixels together with the reported left longitude and degrees per column. The two figures are
 * tested against the colours, since a column's longitude follows from them. A placed map returns
 * 1; a map that cannot be read or an empty bitmap returns 0 and leaves bitmap and figures alone.
 */
#include "render/place_map_image.h"

#include "settings/vo_settings.h"

#include "support/test_maps.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace render;

namespace {

// A 360 x 180 map: the western hemisphere red, the eastern blue.
QString WriteHalvesMap() {
    const QString path = QDir::homePath() + "/halves.png";
    EXPECT_TRUE(testsupport::HalvesMap().save(path));
    return path;
}

struct Output {
    CVOSettings settings;
    QImage bitmap;
    // Green is in neither half of the map, so a pixel that was not drawn shows up.
    Output(int width, int height) : bitmap(width, height, QImage::Format_ARGB32) {
        bitmap.fill(0xFF00FF00);
    }
};

TEST(PlaceMapImage, DrawsTheMapAroundTheCentreAndReportsItsGeometry) {
    const QString path = WriteHalvesMap();
    Output out(200, 100);
    out.settings.SetFitScreen(1);
    out.settings.SetRotate(0);
    out.settings.SetCenterLatitude(90.0f);
    float left = 0, perColumn = 0;
    ASSERT_EQ(PlaceMapImage(path, out.bitmap, out.settings, {}, left, perColumn), 1);
    // The centre, a longitude despite the setter's name, is 90, and 360 degrees over 200 columns
    // are 1.8 each, so the left edge is 90 - 180 = -90.
    EXPECT_EQ(left, -90.0f);
    EXPECT_EQ(perColumn, 1.8f);
    // Columns from -90 to 0 are western (red), from 0 to 180 eastern (blue), then red again.
    EXPECT_EQ(out.bitmap.pixel(20, 50), 0xFFFF0000u);
    EXPECT_EQ(out.bitmap.pixel(100, 50), 0xFF0000FFu);
    EXPECT_EQ(out.bitmap.pixel(180, 50), 0xFFFF0000u);
    EXPECT_EQ(out.bitmap.pixel(199, 99), 0xFFFF0000u) << "the map reaches the last column";
}

TEST(PlaceMapImage, AVeryWideOutputRepeatsTheMap) {
    const QString path = WriteHalvesMap();
    Output out(900, 90); // half a pixel a degree: 1800 degrees across
    out.settings.SetFitScreen(0);
    out.settings.SetCenterLatitude(0.0f);
    float left = 0, perColumn = 0;
    ASSERT_EQ(PlaceMapImage(path, out.bitmap, out.settings, {}, left, perColumn), 1);
    EXPECT_EQ(perColumn, 2.0f);
    for (int x = 5; x < 900; x += 10) {
        // Takes the middle of the column and folds it into -180 to 180. With the left edge at
        // -900, column 5 is at -900 + 5.5 * 2 = -889, which folds to -169: red.
        const double longitude = std::remainder(left + (x + 0.5) * perColumn, 360.0);
        if (std::abs(longitude) < 4 || std::abs(longitude) > 176)
            continue; // too near a border between the halves
        EXPECT_EQ(out.bitmap.pixel(x, 45), longitude < 0 ? 0xFFFF0000u : 0xFF0000FFu)
            << "column " << x << " at " << longitude;
    }
}

TEST(PlaceMapImage, AMapThatCannotBePlacedChangesNothing) {
    Output out(20, 10);
    const QImage before = out.bitmap;
    // Values no placement here would give, so that any write to them shows.
    float left = 12.5f, perColumn = 0.25f;
    EXPECT_EQ(PlaceMapImage(QDir::homePath() + "/missing.jpg", out.bitmap, out.settings, {}, left,
                            perColumn),
              0);
    QImage empty;
    EXPECT_EQ(PlaceMapImage(WriteHalvesMap(), empty, out.settings, {}, left, perColumn), 0);
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(left, 12.5f);
    EXPECT_EQ(perColumn, 0.25f);
    EXPECT_EQ(out.bitmap, before);
}

} // namespace
