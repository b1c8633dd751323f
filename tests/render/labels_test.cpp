#include "render/draw_locations.h"
#include "render/draw_place.h"
#include "render/draw_zone_times.h"
#include "render/locations_file.h"
#include "render/map_point_to_pixel.h"
#include "render/place_map_image.h"

#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "support/test_maps.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLocale>
#include <QTime>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace {

// One input line and what parsing it should give; an empty `place` means the line names no place
// at all.
struct LineCase {
    const char* line;
    std::optional<render::Place> place;
};

TEST(LocationsFile, ReadsNameLatitudeAndLongitude) {
    using render::Place;
    // A place needs just a name: missing or unreadable numbers become 0, while a line without a
    // non-empty field gives nothing. In the Quito line the blanks around -0.22 are skipped and the
    // second number stops at the "a", leaving -78.5.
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
        // This has to be an ASSERT: if the two disagreed, the comparisons below could read an
        // optional that holds nothing.
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.line;
        // Both are empty here, so there are no fields to compare.
        if (!place)
            continue;
        EXPECT_EQ(place->name, c.place->name) << c.line;
        EXPECT_EQ(place->latitude, c.place->latitude) << c.line;
        EXPECT_EQ(place->longitude, c.place->longitude) << c.line;
    }
}

// C3 A3 is a valid UTF-8 pair and becomes one letter. FC followed by "r" is not valid UTF-8, so
// that line is read as Latin-1, where FC is "ü". The decision is taken for one line at a time.
TEST(LocationsFile, LinesAreUtf8OrElseLatin1) {
    EXPECT_EQ(render::DecodeLocationLine("S\xC3\xA3o Paulo,-23.55,-46.63"),
              QString::fromUtf8("São Paulo,-23.55,-46.63"));
    EXPECT_EQ(render::DecodeLocationLine("Z\xFCrich,47.37,8.54"),
              QString::fromUtf8("Zürich,47.37,8.54"));
}

// How reading `file` ended, and the places it handed on, each as `describe` tells it.
struct ReadPlaces {
    render::LocationsEnd end;
    QStringList places;
};
// Runs the reader over `file` and gathers its results. Leaving out `maxPlaces` puts the place
// limit out of reach, so that the byte limit alone can cut the reading short.
ReadPlaces ReadFromBytes(
    QByteArray file, qint64 maxBytes, qint64 maxPlaces = std::numeric_limits<qint64>::max(),
    const std::function<QString(const render::Place&)>& describe = [](const render::Place& place) {
        return place.name;
    }) {
    // QBuffer keeps a pointer to the array and does not copy it, so `file`, taken by value, must
    // outlive the buffer.
    QBuffer buffer(&file);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    ReadPlaces read;
    // The callback fills `read.places` while the reader is still running; `read.end` is set once
    // it returns. Places handed on before a limit was hit therefore stay in the list.
    read.end = render::ReadLocations(
        buffer, maxBytes, [&](const render::Place& place) { read.places << describe(place); },
        maxPlaces);
    return read;
}

TEST(LocationsFile, ReadsOnePlaceALineUpToItsSizeLimit) {
    // 17 bytes: two places, with a blank line and a CR LF end between them.
    const QByteArray file = "A,1,2\r\n\r\n,\nB,3,4\n";
    struct Case {
        qint64 limit;
        render::LocationsEnd end;
        QStringList names;
    };
    // The lines end at bytes 7, 9, 11 and 17. Limit 6 covers all of "A,1,2" and its CR, yet the
    // line is dropped because its LF lies beyond; limit 7 lets it through. In the same way 16
    // covers "B,3,4" but not its line end.
    const Case cases[] = {
        {1000, render::LocationsEnd::AtEnd, {"A", "B"}},
        {17, render::LocationsEnd::AtEnd, {"A", "B"}}, // exactly at the limit
        {16, render::LocationsEnd::TooLarge, {"A"}},   // the line over it is not read
        {6, render::LocationsEnd::TooLarge, {}},       // nor a first line cut short
        {7, render::LocationsEnd::TooLarge, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // Adding the latitude to the name gives "A1" and "B3", which shows that the numbers were
        // read along with the names and that no number was cut.
        const ReadPlaces read = ReadFromBytes(
            file, c.limit, std::numeric_limits<qint64>::max(), [](const render::Place& place) {
                return place.name + QString::number(place.latitude);
            });
        EXPECT_EQ(read.end, c.end);
        QStringList expected;
        for (const QString& name : c.names)
            expected << name + (name == "A" ? "1" : "3");
        EXPECT_EQ(read.places, expected);
    }
}

TEST(LocationsFile, HandsOnPlacesUpToTheirLimit) {
    // Lines without a name do not count.
    const QByteArray file = "A,1,2\n,\n\nB,3,4\nC,5,6\n";
    // TooMany takes one more place than allowed, not merely a full count: with a limit of 3 the
    // file ends after C and the result is AtEnd, while with 2 it is the arrival of C that stops
    // the reading. A limit of 0 stops at A, before it is handed on.
    const struct {
        qint64 maxPlaces;
        render::LocationsEnd end;
        QStringList names;
    } cases[] = {
        {3, render::LocationsEnd::AtEnd, {"A", "B", "C"}},
        {2, render::LocationsEnd::TooMany, {"A", "B"}},
        {1, render::LocationsEnd::TooMany, {"A"}},
        {0, render::LocationsEnd::TooMany, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxPlaces);
        const ReadPlaces read = ReadFromBytes(file, 1000, c.maxPlaces);
        EXPECT_EQ(read.end, c.end);
        EXPECT_EQ(read.places, c.names);
    }
}

// The name is far longer than a typical read buffer, so a reader working in fixed-size pieces has
// to join them and must not take a piece for a line.
TEST(LocationsFile, ALongLineIsReadWholeUpToTheSizeLimit) {
    // A name of 20,000 letters between two short places; 20,018 bytes in all.
    const QString longName(20000, u'N');
    const QByteArray file = "A,1,2\n" + longName.toLatin1() + ",5,6\r\nB,3,4\n";
    struct Case {
        qint64 limit;
        render::LocationsEnd end;
        QStringList names;
    };
    // The long line ends at byte 6 + 20000 + 4 + 2 = 20012, and the last line adds 6 more. Limit
    // 20012 thus ends exactly after the long line, and 20011 falls between its CR and LF.
    const Case cases[] = {
        {1000000, render::LocationsEnd::AtEnd, {"A", longName, "B"}},
        {20018, render::LocationsEnd::AtEnd, {"A", longName, "B"}},
        {20012, render::LocationsEnd::TooLarge, {"A", longName}},
        {20011, render::LocationsEnd::TooLarge, {"A"}}, // the long line cut short
        {9000, render::LocationsEnd::TooLarge, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        const ReadPlaces read = ReadFromBytes(file, c.limit);
        EXPECT_EQ(read.end, c.end);
        EXPECT_EQ(read.places, c.names);
    }
}

// `left` is the longitude at the left edge of the output and `perColumn` the degrees one column
// covers; 0.28125 × 1280 columns is the full 360 degrees.
struct PixelCase {
    float longitude, latitude, left, perColumn;
    int width, height;
    QPoint expected;
};

TEST(MapPointToPixel, MapsLongitudeAndLatitudeThroughThePlacement) {
    // Fractions are cut off, not rounded: 179.9 lies 359.9 / 0.28125 = 1279.6 columns in and must
    // give 1279, since 1280 is outside the map. Paris is at row (90 - 48.85) / 180 × 640 = 146.3,
    // so 146. In the last case 66.666664 / 0.6666667 is a hair under 100 and still has to give
    // 100, so simply truncating that quotient would miss by a column.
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

// A map whose every pixel tells where it lies: the longitude as a point on a circle in red and
// green (so that blending neighbours, across the date line too, keeps it), the latitude in blue.
QImage WhereMap(int width, int height) {
    QImage map(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The half takes the middle of the pixel: on a map 720 wide, column 0 stands for
            // -179.75, not -180.
            const double longitude = (-180.0 + (x + 0.5) * 360.0 / width) * M_PI / 180.0;
            map.setPixel(x, y,
                         qRgb(qRound(127.5 + 127 * std::cos(longitude)),
                              qRound(127.5 + 127 * std::sin(longitude)),
                              qRound(255.0 * (y + 0.5) / height)));
        }
    return map;
}
// Reads back the longitude, from -180 to 180, as the angle around the middle of the colour circle.
// Blending two neighbours pulls the point inwards but hardly turns it, so the answer survives
// scaling.
double LongitudeShownBy(QRgb pixel) {
    return std::atan2(qGreen(pixel) - 127.5, qRed(pixel) - 127.5) * 180.0 / M_PI;
}
// Blue grows towards the south: 0 is latitude 90 and 255 is -90, about 0.7 degrees a step.
double LatitudeShownBy(QRgb pixel) {
    return 90.0 - 180.0 * qBlue(pixel) / 255.0;
}
// The angle between two longitudes, 0 to 180.
double LongitudeDistance(double a, double b) {
    // The remainder takes away whole turns, so 179.5 and -179.5 are 1 degree apart, not 359. It
    // also accepts longitudes outside -180 to 180, such as a centre of 252.5.
    return std::abs(std::remainder(a - b, 360.0));
}

// One way of placing a map on an output. The sizes decide whether the map repeats, fills or is
// cropped; `rotate` decides which of the two centre fields counts.
struct PlacementCase {
    QSize map, output;
    int fit, rotate;
    float centreLongitude; // with "Rotate" 0
    // Minutes into the day. The centre is where local time has reached it, at 4 minutes a degree:
    // 1200 is 20:00, and 03:10 is minute 190, so (1200 - 190) / 4 = 252.5 degrees.
    uint32_t centreTime;   // with "Rotate" 1, at 03:10 UTC
};

TEST(MapPointToPixel, FindsThePixelThatShowsThePointWhereverTheMapIsPlaced) {
    testsupport::EnsureGuiApplication();
    const PlacementCase cases[] = {
        {{720, 360}, {1920, 1080}, 1, 0, 0.0f, 0},     {{720, 360}, {3440, 1440}, 1, 0, 2.35f, 0},
        {{720, 360}, {3440, 1440}, 0, 0, 0.0f, 0},     // 21:9, the map repeats
        {{1000, 500}, {3440, 1440}, 0, 1, 0.0f, 720},  // the same, centred by time of day
        {{1000, 500}, {5120, 1440}, 0, 0, -100.0f, 0}, // 32:9
        {{720, 360}, {5120, 1440}, 1, 1, 0.0f, 1200},  // a centre of 252.5, not reduced
        {{800, 300}, {3440, 1080}, 0, 0, 170.0f, 0},   // a map of another shape
        {{1000, 500}, {1280, 1024}, 0, 0, -100.0f, 0}, // part of the world shown
        {{720, 360}, {600, 600}, 0, 1, 0.0f, 300},
    };
    const platform::SystemTime utc{2010, 6, 2, 1, 3, 10, 0, 0};
    for (const PlacementCase& c : cases) {
        const QString path = QDir::homePath() + "/where.png";
        ASSERT_TRUE(WhereMap(c.map.width(), c.map.height()).save(path));
        CVOSettings settings;
        settings.SetFitScreen(c.fit);
        settings.SetRotate(c.rotate);
        settings.SetCenterLatitude(c.centreLongitude);
        settings.SetCenterTime(c.centreTime);
        QImage out(c.output, QImage::Format_ARGB32);
        out.fill(0);
        float left = 0, perColumn = 0;
        ASSERT_EQ(render::PlaceMapImage(path, out, settings, utc, left, perColumn), 1);

        const std::string name = QStringLiteral("map %1x%2 on %3x%4, FitScreen %5, Rotate %6")
                                     .arg(c.map.width())
                                     .arg(c.map.height())
                                     .arg(c.output.width())
                                     .arg(c.output.height())
                                     .arg(c.fit)
                                     .arg(c.rotate)
                                     .toStdString();
        // A column or so of the output or of the map, and the colour's rounding.
        const double longitudeSlack = 1.5 * std::max<double>(perColumn, 360.0 / c.map.width()) + 1;
        const double latitudeSlack = 1.5 * 180.0 / std::min(c.map.height(), c.output.height()) + 1;
        const double centre = left + c.output.width() / 2 * double(perColumn);
        int wrong = 0;
        std::string firstWrong;
        for (const float longitude : {-179.5f, -120.0f, -45.0f, 0.0f, 2.35f, 60.0f, 135.0f, 179.5f})
            for (const float latitude : {70.0f, 48.85f, 0.0f, -33.9f}) {
                const QPoint at = render::MapPointToPixel(longitude, latitude, left, perColumn,
                                                          out.width(), out.height());
                std::ostringstream why;
                if (!out.rect().contains(at)) {
                    // Only a point the output does not show may lie outside it.
                    if (LongitudeDistance(longitude, centre) <
                        (out.width() / 2 - 2) * double(perColumn))
                        why << "outside the output";
                } else {
                    const QRgb shown = out.pixel(at);
                    if (LongitudeDistance(LongitudeShownBy(shown), longitude) > longitudeSlack ||
                        std::abs(LatitudeShownBy(shown) - latitude) > latitudeSlack)
                        why << "showing " << LongitudeShownBy(shown) << ", "
                            << LatitudeShownBy(shown);
                }
                if (why.str().empty())
                    continue;
                if (wrong++ == 0)
                    firstWrong = std::to_string(longitude) + ", " + std::to_string(latitude) +
                                 " at " + std::to_string(at.x()) + ", " + std::to_string(at.y()) +
                                 " " + why.str();
            }
        EXPECT_EQ(wrong, 0) << name << "; the first: " << firstWrong;
    }
}

// Gives each test its own black map of 720 × 360 and default settings. With a left edge of -180
// and 0.5 degrees a column, the values most tests pass, the map shows the whole world once.
class Labels : public ::testing::Test {
protected:
    // Qt needs a QGuiApplication before fonts can be used to draw text.
    static void SetUpTestSuite() { testsupport::EnsureGuiApplication(); }
    Labels() : map(720, 360, QImage::Format_ARGB32) { map.fill(0xFF000000); }

    // The bounding box of the pixels that are no longer black.
    QRect Drawn() const {
        // Starts as a null rectangle, and uniting with it gives the other one. An untouched map
        // therefore returns a null box, which the tests use to tell that nothing was drawn.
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
    // The box holds dot and name together, so its top and left edges also show that no part of the
    // name rises above the dot or begins before it.
    const QRect drawn = Drawn();
    // The dot lies within the 3 × 3 square around the point, the text after it.
    EXPECT_GE(drawn.top(), at.y() - 1);
    EXPECT_LE(drawn.top(), at.y());
    EXPECT_GE(drawn.left(), at.x() - 1);
    EXPECT_LE(drawn.left(), at.x());
    EXPECT_GT(drawn.width(), 20) << "the name follows the dot";
    EXPECT_GT(drawn.height(), 5);

    // Without this the first dot and name would still be found by the next Drawn().
    map.fill(0xFF000000);
    render::DrawPlace(2.35f, 48.85f, "", map, -180.0f, 0.5f, settings);
    EXPECT_TRUE(Drawn().isNull()) << "an empty name draws nothing";
}

TEST_F(Labels, ThePlaceDotFillsTheThreeByThreeSquareAroundThePoint) {
    const QPoint at = render::MapPointToPixel(2.35f, 48.85f, -180.0f, 0.5f, 720, 360);
    render::DrawPlace(2.35f, 48.85f, " ", map, -180.0f, 0.5f, settings); // a name without ink
    const QRect drawn = Drawn();
    // A single blank is not an empty name, so the dot is drawn, and as the blank leaves no pixels
    // the box is that of the dot alone.
    EXPECT_EQ(drawn, QRect(at.x() - 1, at.y() - 1, 3, 3))
        << "drawn from " << drawn.x() << ", " << drawn.y() << ", " << drawn.width() << " x "
        << drawn.height() << " for the point " << at.x() << ", " << at.y();
    // The box would be the same if just opposite corners were set, so each of the nine pixels is
    // looked at.
    for (int y = at.y() - 1; y <= at.y() + 1; ++y)
        for (int x = at.x() - 1; x <= at.x() + 1; ++x)
            EXPECT_EQ(map.pixel(x, y), 0xFFFF0000u) << x << ", " << y;
}

TEST_F(Labels, EveryPlaceOfTheFileIsDrawnAndAMissingFileDrawsNothing) {
    const QString path = QDir::homePath() + "/places.csv";
    // Between the two places lie a blank line and one with no name; the second place has a UTF-8
    // name and a CR LF end. Neither may stop the drawing.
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

TEST_F(Labels, AFileOverItsLimitDrawsThePlacesBeforeItAndSaysSo) {
    const QString path = QDir::homePath() + "/places.csv";
    // A line of commas (no place) that runs past the limit, and a place after it.
    testsupport::WriteFile(path, "Reykjavik,64.15,-21.94\n" +
                                     QByteArray(render::kMaxLocationsBytes, ',') +
                                     "\nSao Paulo,-23.55,-46.63\n");
    settings.SetPathLocations(path);
    settings.SetEnableLog(1);
    QStringList messages;
    // The observer holds a reference to the local `messages`, so it must be taken off again before
    // the test returns.
    SetLogObserver([&](const QString& message) { messages << message; });
    render::DrawLocations(map, -180.0f, 0.5f, settings);
    SetLogObserver({});
    EXPECT_EQ(map.pixel(render::MapPointToPixel(-21.94f, 64.15f, -180.0f, 0.5f, 720, 360)),
              0xFFFF0000u);
    // The pixel is still black: what follows the limit is left out, even though its own line is
    // short and well formed.
    EXPECT_EQ(map.pixel(render::MapPointToPixel(-46.63f, -23.55f, -180.0f, 0.5f, 720, 360)),
              0xFF000000u);
    // The limit is written out as a number here, so changing kMaxLocationsBytes means changing
    // this text too.
    EXPECT_EQ(messages, QStringList{path + " is larger than 1048576 bytes; the places after that "
                                           "were not drawn."});
}

// Places files far past the limits a render reads: four times as many bytes of named places,
// every one on the picture, and of names alone (each a place at 0, 0). A render of the places
// is bounded by the limits, far below the time-out (a minute and a half when the font was set
// up anew for every place).
TEST_F(Labels, APlacesFileFarPastItsLimitsIsDrawnInSeconds) {
    const QString path = QDir::homePath() + "/places.csv";
    const struct {
        const char* name;
        QByteArray (*line)(int);
        QString said;
    } cases[] = {
        {"named places",
         [](int i) {
             return "Place " + QByteArray::number(100000 + i) + ',' +
                    QByteArray::number(i % 170 - 85) + ".25," +
                    QByteArray::number(i / 170 % 360 - 180) + ".75\n";
         },
         path + " is larger than 1048576 bytes; the places after that were not drawn."},
        {"names alone", [](int i) { return QByteArray(1, char('A' + i % 26)) + '\n'; },
         path + " names more than 50000 places; the places after that were not drawn."},
    };
    settings.SetPathLocations(path);
    settings.SetEnableLog(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        for (int i = 0; bytes.size() <= 4 * render::kMaxLocationsBytes; ++i)
            bytes += c.line(i);
        testsupport::WriteFile(path, bytes);
        QStringList messages;
        SetLogObserver([&](const QString& message) { messages << message; });
        map = QImage(1920, 1080, QImage::Format_ARGB32);
        map.fill(0xFF000000);
        QElapsedTimer timer;
        timer.start();
        render::DrawLocations(map, -180.0f, 360.0f / 1920, settings);
        const qint64 elapsedMs = timer.elapsed();
        SetLogObserver({});
        // The sign that the render stopped at the limit, then a bound far above what a loaded
        // machine takes and below the time without limits (the speed is places_bench's).
        EXPECT_EQ(messages, QStringList{c.said});
        EXPECT_FALSE(Drawn().isNull());
        EXPECT_LT(elapsedMs, 60000) << "an upper bound for a machine with both cores busy";
    }
}

TEST_F(Labels, PlacesWithHugeOrNonNumberCoordinatesAreLeftOffTheMap) {
    const QString path = QDir::homePath() + "/places.csv";
    // 1e999 is too large for a double and reads as infinity. 3e38 still fits a float, whose
    // largest value is about 3.4e38, but dividing it by 0.5 degrees a column goes past that, so
    // finite input can overflow as well.
    testsupport::WriteFile(path, "Far,1e999,-1e999\nFurther,-1e999,1e999\nOdd,nan,inf\n"
                                 "Big,3e38,-3e38\n");
    settings.SetPathLocations(path);
    render::DrawLocations(map, -180.0f, 0.5f, settings);
    EXPECT_TRUE(Drawn().isNull());
}

TEST_F(Labels, ZoneTimesRunAlongTheTopOrAlongTheBottomUnderATopPanel) {
    const std::time_t noon = 1166702400; // 2006-12-21 12:00 UTC
    // The last argument tells whether a panel takes up the top; false puts the times within the
    // first 20 rows, true within the last 20 of 360.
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

TEST_F(Labels, ZoneTimesLieOverTheTurnAroundTheCentreWhenTheMapRepeats) {
    // 1600 columns of half a degree: the turn from -180 to 180 around the centre longitude 0
    // takes columns 440 to 1160, with the map repeated on either side.
    map = QImage(1600, 400, QImage::Format_ARGB32);
    map.fill(0xFF000000);
    // The middle column is at -40 + 800 × 0.5 = 360, which is longitude 0 once more.
    render::DrawZoneTimes(map, -40.0f, 0.5f, settings, 1166702400, false);
    const QRect drawn = Drawn();
    ASSERT_FALSE(drawn.isNull());
    // These bounds leave 40 columns beyond the turn on either side for text that sticks out, but
    // none for times on the repeated parts.
    EXPECT_GT(drawn.left(), 400);
    EXPECT_LT(drawn.right(), 1200);
}

TEST(ZoneTimes, EachZoneShowsItsOffsetFromUtcWithoutSeconds) {
    const std::time_t noon = 1166702400; // 2006-12-21 12:00:00 UTC
    // Expected times are clock times without a date, so crossing midnight just wraps: 23:30 plus 1
    // hour is 0:30, and 0:00 minus 1 hour is 23:00.
    const struct {
        std::time_t base;
        int hours;
        QTime shown;
    } cases[] = {
        {noon, 0, QTime(12, 0)},
        {noon, 5, QTime(17, 0)},
        {noon, -12, QTime(0, 0)}, // the zone west of the date line: midnight, not noon
        {noon, 11, QTime(23, 0)},
        {noon + 11 * 3600 + 30 * 60, 1, QTime(0, 30)}, // past midnight
        {noon - 12 * 3600, -1, QTime(23, 0)},          // before midnight
    };
    // The expected text is built with the system's locale and the same format as the drawing, so
    // the test holds on machines with a 12-hour or a 24-hour clock.
    const QLocale locale = QLocale::system();
    for (const auto& c : cases)
        EXPECT_EQ(render::ZoneTimeText(c.base, c.hours),
                  locale.toString(c.shown, render::ZoneTimeFormat()))
            << c.hours << " hours from " << c.base;
    EXPECT_EQ(render::ZoneTimeText(noon + 37, 0), render::ZoneTimeText(noon, 0)) << "no seconds";
    EXPECT_NE(render::ZoneTimeText(noon + 60, 0), render::ZoneTimeText(noon, 0)) << "minutes";
    // The bands reach right to the poles: the top one begins at latitude 90 and the bottom one
    // ends at -90.
    EXPECT_EQ(render::ZoneTimesBand(false).upper, 90.0f);
    EXPECT_EQ(render::ZoneTimesBand(true).lower, -90.0f);
}

} // namespace
