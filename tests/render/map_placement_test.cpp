#include "render/map_placement.h"

#include "settings/vo_settings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace render;

namespace {

platform::SystemTime Utc(uint16_t hour, uint16_t minute) {
    platform::SystemTime t;
    t.wYear = 2010;
    t.wMonth = 6;
    t.wDay = 1;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = 59; // seconds are ignored
    return t;
}

TEST(MapPlacement, CentreLongitudeByTimeOfDayOrFixed) {
    CVOSettings settings;
    settings.SetRotate(1);
    const struct {
        uint32_t centreTime;
        uint16_t hour, minute;
        float longitude;
    } cases[] = {
        {720, 12, 0, 0.0f},    {720, 18, 0, -90.0f},
        {720, 0, 30, 172.5f},  {1200, 3, 0, 255.0f}, // not reduced
        {0, 23, 59, -359.75f},
    };
    for (const auto& c : cases) {
        settings.SetCenterTime(c.centreTime);
        EXPECT_EQ(CentreLongitude(settings, Utc(c.hour, c.minute)), c.longitude)
            << c.centreTime << " at " << c.hour << ":" << c.minute;
    }
    settings.SetRotate(0);
    settings.SetCenterLatitude(-42.5f);
    EXPECT_EQ(CentreLongitude(settings, Utc(3, 0)), -42.5f);
}

TEST(MapPlacement, FitModeWrapsTheWholeMapAcrossTheOutput) {
    // Centred on 0: the map starts at its own left edge and the second piece is empty.
    const MapPlacement whole = PlaceMap({5400, 2700}, {1920, 1080}, 0.0f, true);
    EXPECT_EQ(whole.centreColumn, 2700);
    EXPECT_EQ(whole.leftColumn, 0);
    EXPECT_EQ(whole.leftLongitude, -180.0f);
    EXPECT_EQ(whole.degreesPerColumn, float(360.0 / 1920));
    ASSERT_EQ(whole.pieces.size(), 1u);
    // The single-precision vertical scale (1080 / 2700, rounded up) leaves the bottom row out.
    EXPECT_EQ(whole.sourceRows, 2699);
    EXPECT_EQ(whole.pieces[0].source, QRectF(0, 0, 5400, 2699));
    EXPECT_EQ(whole.pieces[0].target, QRectF(0, 0, 1920, 1080));

    // Centred on 90: the map's end, then its start.
    const MapPlacement east = PlaceMap({3600, 1800}, {1920, 1080}, 90.0f, true);
    EXPECT_EQ(east.centreColumn, 2700);
    EXPECT_EQ(east.leftColumn, 900);
    EXPECT_EQ(east.leftLongitude, -90.0f);
    ASSERT_EQ(east.pieces.size(), 2u);
    EXPECT_EQ(east.pieces[0].source, QRectF(900, 0, 2700, 1799));
    EXPECT_EQ(east.pieces[0].target, QRectF(0, 0, 1440, 1080));
    EXPECT_EQ(east.pieces[1].source, QRectF(0, 0, 900, 1799));
    EXPECT_EQ(east.pieces[1].target, QRectF(1440, 0, 480, 1080));

    // A centre of 255 (by time of day, unreduced) still starts inside the map.
    const MapPlacement far = PlaceMap({5400, 2700}, {1920, 1080}, 255.0f, true);
    EXPECT_EQ(far.leftColumn, 3825);
    EXPECT_EQ(far.leftLongitude, 75.0f);
}

TEST(MapPlacement, WithoutFitTheMapKeepsTheVerticalScale) {
    const MapPlacement p = PlaceMap({5400, 2700}, {1280, 1024}, 0.0f, false);
    EXPECT_EQ(p.verticalScale, float(1024.0 / 2700));
    EXPECT_EQ(p.span, 3375);
    EXPECT_EQ(p.leftColumn, 2700 - 1687);
    EXPECT_EQ(p.degreesPerColumn, float(225.0 / 1280));
    EXPECT_NEAR(p.degreesPerColumn, 0.1758, 0.0001);
    ASSERT_EQ(p.pieces.size(), 1u);
    EXPECT_EQ(p.pieces[0].source.left(), 1013);
    EXPECT_EQ(p.pieces[0].source.width(), 3375);
    // The single piece may end one column short of the output.
    EXPECT_GE(p.pieces[0].target.right(), 1279);
    EXPECT_LE(p.pieces[0].target.right(), 1280);
}

// Every output column shows the map column whose longitude the left edge and the degrees per
// column give it (up to a column or so of truncation), and the pieces tile the output.
TEST(MapPlacement, EveryColumnShowsItsLongitude) {
    const struct {
        QSize map, output;
        float centre;
        bool fit;
    } cases[] = {
        {{3600, 1800}, {1920, 1080}, 90.0f, true},
        {{5400, 2700}, {1280, 1024}, -170.0f, false},
        {{5400, 2700}, {1280, 1024}, 255.0f, false},
        {{360, 180}, {700, 100}, 10.0f, false},    // more than one turn: the map repeats
        {{360, 180}, {2000, 100}, -300.0f, false}, // several turns, left column still negative
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.width() << " wide, centre " << c.centre);
        const MapPlacement p = PlaceMap(c.map, c.output, c.centre, c.fit);
        double reached = 0;
        for (const MapPiece& piece : p.pieces) {
            EXPECT_EQ(piece.target.left(), reached);
            EXPECT_GE(piece.source.left(), 0);
            EXPECT_LE(piece.source.right(), c.map.width());
            reached = piece.target.right();
            const double degreesPerMapColumn = 360.0 / c.map.width();
            for (double x = piece.target.left() + 0.5; x < piece.target.right(); x += 7) {
                const double source = piece.source.left() + (x - piece.target.left()) *
                                                                piece.source.width() /
                                                                piece.target.width();
                const double shown = -180 + source * degreesPerMapColumn;
                const double wanted = p.leftLongitude + x * p.degreesPerColumn;
                const double apart = std::remainder(shown - wanted, 360.0);
                EXPECT_LT(std::abs(apart), 2 * degreesPerMapColumn + 2 * p.degreesPerColumn)
                    << "column " << x;
            }
        }
        EXPECT_GE(reached, c.output.width() - 1);
        EXPECT_LE(reached, c.output.width());
    }
}

} // namespace
