#include "render/draw_locations.h"
#include "render/draw_place.h"
#include "render/draw_zone_times.h"
#include "render/locations_file.h"
#include "render/map_point_to_pixel.h"

#include "settings/vo_settings.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "support/test_maps.h"

#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* line;
    std::optional<render::Place> place;
};

TEST(LocationsFile, ReadsNameLatitudeAndLongitude) {
    using render::Place;
    const LineCase cases[] = {
        {"Paris,48.85,2.35", Place{"Paris", 48.85f, 2.35f}},
        {"Paris,,48.85,2.35", Place{"Paris", 48.85f, 2.35f}}, // an empty field does not count
        {",Paris,48.85,2.35", Place{"Paris", 48.85f, 2.35f}}, // nor a leading comma
        {"Paris,48.85,2.35,France,extra", Place{"Paris", 48.85f, 2.35f}},
        {"Lonely", Place{"Lonely", 0.0f, 0.0f}},                    // no numbers: 0, 0
        {"Name,Latitude,Longitude", Place{"Name", 0.0f, 0.0f}},     // a header is a place too
        {"Quito, -0.22 ,-78.5abc", Place{"Quito", -0.22f, -78.5f}}, // atof reading
        {"", std::nullopt},
        {",", std::nullopt},
        {",,,", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto place = render::ParseLocationLine(QString::fromUtf8(c.line));
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.line;
        if (!place)
            continue;
        EXPECT_EQ(place->name, c.place->name) << c.line;
        EXPECT_EQ(place->latitude, c.place->latitude) << c.line;
        EXPECT_EQ(place->longitude, c.place->longitude) << c.line;
    }
}

TEST(LocationsFile, LinesAreUtf8OrElseLatin1) {
    EXPECT_EQ(render::DecodeLocationLine("S\xC3\xA3o Paulo,-23.55,-46.63"),
              QString::fromUtf8("São Paulo,-23.55,-46.63"));
    EXPECT_EQ(render::DecodeLocationLine("Z\xFCrich,47.37,8.54"),
              QString::fromUtf8("Zürich,47.37,8.54"));
}

struct PixelCase {
    float longitude, latitude, left, perColumn;
    int width, height;
    QPoint expected;
};

TEST(MapPointToPixel, MapsLongitudeAndLatitudeThroughThePlacement) {
    const PixelCase cases[] = {
        {0.0f, 0.0f, -180.0f, 0.28125f, 1280, 640, {640, 320}},
        {179.9f, 0.0f, -180.0f, 0.28125f, 1280, 640, {1279, 320}},
        {-180.0f, 90.0f, -180.0f, 0.28125f, 1280, 640, {0, 0}},
        {2.35f, 48.85f, -180.0f, 0.28125f, 1280, 640, {648, 146}},
        // Centred on 180: Greenwich at the left edge, the date line mid-map.
        {180.0f, 0.0f, 0.0f, 0.28125f, 1280, 640, {640, 320}},
        {0.0f, 0.0f, 0.0f, 0.28125f, 1280, 640, {0, 320}},
        // Only part of the world shown (1.5 columns a degree on 200 columns): the centre stays
        // mid-output.
        {0.0f, 0.0f, -66.666664f, 0.6666667f, 200, 100, {100, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render::MapPointToPixel(c.longitude, c.latitude, c.left, c.perColumn, c.width,
                                          c.height),
                  c.expected)
            << c.longitude << ", " << c.latitude;
}

class Labels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::EnsureGuiApplication(); }
    Labels() : map(720, 360, QImage::Format_ARGB32) { map.fill(0xFF000000); }

    // The bounding box of the pixels that are no longer black.
    QRect Drawn() const {
        QRect box;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x)
                if (map.pixel(x, y) != 0xFF000000u)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    QImage map;
    CVOSettings settings;
};

TEST_F(Labels, APlaceIsADotWithItsNameBelowAndToTheRight) {
    render::DrawPlace(2.35f, 48.85f, "Paris", map, -180.0f, 0.5f, settings);
    const QPoint at = render::MapPointToPixel(2.35f, 48.85f, -180.0f, 0.5f, 720, 360);
    EXPECT_EQ(map.pixel(at), 0xFFFF0000u) << "the dot, in the default place colour";
    const QRect drawn = Drawn();
    // The dot lies within the 3 × 3 square around the point, the text after it.
    EXPECT_GE(drawn.top(), at.y() - 1);
    EXPECT_LE(drawn.top(), at.y());
    EXPECT_GE(drawn.left(), at.x() - 1);
    EXPECT_LE(drawn.left(), at.x());
    EXPECT_GT(drawn.width(), 20) << "the name follows the dot";
    EXPECT_GT(drawn.height(), 5);

    map.fill(0xFF000000);
    render::DrawPlace(2.35f, 48.85f, "", map, -180.0f, 0.5f, settings);
    EXPECT_TRUE(Drawn().isNull()) << "an empty name draws nothing";
}

TEST_F(Labels, EveryPlaceOfTheFileIsDrawnAndAMissingFileDrawsNothing) {
    const QString path = QDir::homePath() + "/places.csv";
    testsupport::WriteFile(path, "Reykjavik,64.15,-21.94\n\n,\nS\xC3\xA3o Paulo,-23.55,-46.63\r\n");
    settings.SetPathLocations(path);
    render::DrawLocations(map, -180.0f, 0.5f, settings);
    for (const QPoint at : {render::MapPointToPixel(-21.94f, 64.15f, -180.0f, 0.5f, 720, 360),
                            render::MapPointToPixel(-46.63f, -23.55f, -180.0f, 0.5f, 720, 360)})
        EXPECT_EQ(map.pixel(at), 0xFFFF0000u) << at.x() << "," << at.y();

    map.fill(0xFF000000);
    settings.SetPathLocations(QDir::homePath() + "/missing.csv");
    render::DrawLocations(map, -180.0f, 0.5f, settings);
    EXPECT_TRUE(Drawn().isNull());
}

TEST_F(Labels, ZoneTimesRunAlongTheTopOrAlongTheBottomUnderATopPanel) {
    const std::time_t noon = 1166702400; // 2006-12-21 12:00 UTC
    render::DrawZoneTimes(map, -180.0f, 0.5f, settings, noon, false);
    const QRect top = Drawn();
    ASSERT_FALSE(top.isNull());
    EXPECT_LT(top.bottom(), 20);
    EXPECT_GT(top.width(), 600) << "the zones span the map";

    map.fill(0xFF000000);
    render::DrawZoneTimes(map, -180.0f, 0.5f, settings, noon, true);
    const QRect bottom = Drawn();
    ASSERT_FALSE(bottom.isNull());
    EXPECT_GT(bottom.top(), 340);
}

TEST(ZoneTimes, EachZoneShowsItsOffsetFromUtcWithoutSeconds) {
    const std::time_t noon = 1166702400; // 12:00:00 UTC
    const QString utc = render::ZoneTimeText(noon, 0), east = render::ZoneTimeText(noon, 5),
                  west = render::ZoneTimeText(noon, -12);
    EXPECT_TRUE(utc.contains("12")) << utc.toStdString();
    EXPECT_TRUE(east.contains("5") || east.contains("17")) << east.toStdString();
    EXPECT_TRUE(west.contains("12") || west.contains("0")) << west.toStdString();
    EXPECT_FALSE(render::ZoneTimeText(noon + 37, 0).contains("37")) << "no seconds";
    EXPECT_EQ(render::ZoneTimesBand(false).upper, 90.0f);
    EXPECT_EQ(render::ZoneTimesBand(true).lower, -90.0f);
}

} // namespace
