// Guards the world data shipped in data/ (made by tools/make-data.sh): the
// maps the wallpaper is drawn from, the overlays drawn over them and the
// place list. Every map is equirectangular, 4096 x 2048, column 0 starting at
// longitude -180 and row 0 at latitude +90; the checks below look for known
// features where that geometry puts them, so a map that is flipped, shifted
// or of the wrong kind fails.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// One pixel covers 360 / 4096 = 180 / 2048, about 0.088 degrees, in both directions.
constexpr int kWidth = 4096;
constexpr int kHeight = 2048;

constexpr const char* kDay = "Earth by day - ocean ice.jpg";
constexpr const char* kNight = "Earth by night - city lights.jpg";
constexpr const char* kBorders = "Earth Borders.jpg";
constexpr const char* kZones = "Time Zones.jpg";

QString dataPath(const std::string& name) {
    return QString::fromUtf8(VO_SOURCE_DATA_DIR) + QLatin1Char('/') + QString::fromStdString(name);
}

// Pads the month to two digits: 3 gives "bm2/03.jpg" and 12 gives "bm2/12.jpg".
std::string monthFile(int month) {
    return "bm2/" + std::string(month < 10 ? "0" : "") + std::to_string(month) + ".jpg";
}

// Loads each map once per test process, as 32-bit RGB.
const QImage& loadMap(const std::string& name) {
    // References into a std::map stay valid when more entries are added, so a test may hold two
    // maps at once. A map that fails to load is cached as a null image, which is why callers
    // assert isNull() before they use it.
    static std::map<std::string, QImage> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        QImage image(dataPath(name));
        if (!image.isNull())
            image = image.convertToFormat(QImage::Format_RGB32);
        it = cache.emplace(name, std::move(image)).first;
    }
    return it->second;
}

// Longitude 0 gives column 2048 of 4096, and 180 gives 4096, which wraps to 0. Adding the width
// before the second modulo keeps longitudes below -180 from giving a negative column. The image
// must not be null, or the modulo divides by zero.
int columnOf(const QImage& image, double lon) {
    const int x = static_cast<int>(std::floor((lon + 180.0) / 360.0 * image.width()));
    return ((x % image.width()) + image.width()) % image.width();
}

// Rows do not wrap: latitude -90 would give row 2048 and is clamped to 2047, the last one.
int rowOf(const QImage& image, double lat) {
    const int y = static_cast<int>(std::floor((90.0 - lat) / 180.0 * image.height()));
    return std::clamp(y, 0, image.height() - 1);
}

// Brightest grey level within `radius` pixels of a point (columns wrap).
int brightestNear(const QImage& image, double lat, double lon, int radius) {
    const int cx = columnOf(image, lon);
    const int cy = rowOf(image, lat);
    int best = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        const int y = cy + dy;
        // Past a pole there is nothing to read, so those rows are skipped, while columns go on
        // round the globe. Longitude 179.95 is column 4095; with radius 3 the search also covers
        // columns 0 to 2.
        if (y < 0 || y >= image.height())
            continue;
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = ((cx + dx) % image.width() + image.width()) % image.width();
            best = std::max(best, qGray(image.pixel(x, y)));
        }
    }
    return best;
}

// Degrees, in the order the initialisers below rely on: both latitudes first, then both
// longitudes, with south and west negative.
struct Box {
    double south, north, west, east;
};

// Mean of f over the pixels of a latitude/longitude box (west < east).
double meanOver(const QImage& image, Box box, const std::function<double(QRgb)>& f) {
    double sum = 0;
    long count = 0;
    // Rows count downwards from the north, so the northern edge starts the loop. The rows and
    // columns of both edges are included.
    for (int y = rowOf(image, box.north); y <= rowOf(image, box.south); ++y)
        for (int x = columnOf(image, box.west); x <= columnOf(image, box.east); ++x, ++count)
            sum += f(image.pixel(x, y));
    // A box whose west column lies right of its east column visits no pixel and yields 0 instead
    // of a division by zero.
    return count ? sum / count : 0.0;
}

double luminance(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}
double red(QRgb c) {
    return qRed(c);
}
// Yields 1 or 0, so meanOver turns it into the share of snowy pixels in a box. Testing the
// smallest channel demands a pale, nearly colourless pixel: (250, 240, 150) does not count.
double snowy(QRgb c) {
    return std::min({qRed(c), qGreen(c), qBlue(c)}) > 170 ? 1.0 : 0.0;
}

// GoogleTest accepts only letters, digits and underscores in parameterised test names, so
// "bm2/01.jpg" becomes "bm2_01_jpg". Names must stay distinct within a suite after this
// replacement. The cast matters because isalnum is undefined for negative char values.
std::string testName(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

// ---------------------------------------------------------------- every map

std::vector<std::string> allMaps() {
    // Four fixed maps and twelve months; a name added here goes through every ShippedMap test.
    std::vector<std::string> maps = {kDay, kNight, kBorders, kZones};
    for (int month = 1; month <= 12; ++month)
        maps.push_back(monthFile(month));
    return maps;
}

class ShippedMap : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedMap, OpensAsAFullSizeTwoToOneMap) {
    const QImage& image = loadMap(GetParam());
    ASSERT_FALSE(image.isNull()) << "cannot load " << dataPath(GetParam()).toStdString();
    EXPECT_EQ(image.width(), kWidth);
    EXPECT_EQ(image.height(), kHeight);
}

// The last column lies beside the first across the antimeridian, and the top
// and bottom rows are the poles. Wherever the map is cut at 180 degrees, or
// drawn to the edge of the screen, these pixels meet, so an edge that does not
// continue the map shows as a line. An edge is measured in bands of 32 pixels
// (the mean of the largest channel difference) against the pixels across it,
// and stands out by how much that exceeds 1.5 times the measure of the lines
// just inside the map at the same place. A natural change of texture across
// the antimeridian stands out by up to about 12; a line along an edge, by 40
// and more.
constexpr int kEdgeBand = 32;
constexpr double kEdgeScale = 1.5;
constexpr double kEdgeLimit = 20;

// The largest channel counts, not the average, so a line in a single colour is not diluted: (10,
// 20, 30) against (12, 50, 30) gives 30.
int channelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Mean difference between columns xa and xb over one band of rows from y0. The columns need not be
// adjacent in memory, which lets the caller compare the last with the first. Dividing by y1 - y0
// keeps the mean right for a shorter final band.
double columnBand(const QImage& image, int xa, int xb, int y0) {
    const int y1 = std::min(image.height(), y0 + kEdgeBand);
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        sum += channelDifference(image.pixel(xa, y), image.pixel(xb, y));
    return sum / (y1 - y0);
}

double rowBand(const QImage& image, int ya, int yb, int x0) {
    const int x1 = std::min(image.width(), x0 + kEdgeBand);
    double sum = 0;
    for (int x = x0; x < x1; ++x)
        sum += channelDifference(image.pixel(x, ya), image.pixel(x, yb));
    return sum / (x1 - x0);
}

// The worst band found for one edge. The flag marks the two comparisons of an edge column with its
// inner neighbour, which the time-zone map is excused from.
struct EdgeFinding {
    std::string edge;
    bool columnBesideItsNeighbour = false;
    // Lower than any excess that can occur, so the first band measured always replaces it.
    double excess = -1e9; // of the worst band
    int at = 0;           // that band's first row (columns) or column (rows)
};

// Measures each edge band by band and keeps the worst band of each. The image must be at least
// four pixels wide and high, since the reference lines reach that far in.
std::vector<EdgeFinding> edgeFindings(const QImage& image) {
    const int w = image.width(), h = image.height();
    // The order is fixed: the calls to note below address these entries by index, 0 to 4.
    std::vector<EdgeFinding> found = {{"seam: last column against the first"},
                                      {"last column against the one before it", true},
                                      {"first column against the one after it", true},
                                      {"top row against the one below it"},
                                      {"bottom row against the one above it"}};
    const auto note = [&](std::size_t i, double measure, double inside, int at) {
        // For example, a measure of 40 beside an inner texture of 10 gives 40 - 1.5 * 10 = 25,
        // over the limit of 20; with an inner texture of 20 it gives 10 and passes.
        const double excess = measure - kEdgeScale * inside;
        if (excess > found[i].excess) {
            found[i].excess = excess;
            found[i].at = at;
        }
    };
    for (int y0 = 0; y0 < h; y0 += kEdgeBand) {
        // The reference leaves out columns 0 and w - 1, so a line drawn in an edge column cannot
        // raise the level it is judged against. Taking the largest of pairs from both sides allows
        // for rough texture on either side of the antimeridian.
        const double inside =
            std::max({columnBand(image, 1, 2, y0), columnBand(image, 2, 3, y0),
                      columnBand(image, w - 4, w - 3, y0), columnBand(image, w - 3, w - 2, y0)});
        note(0, columnBand(image, w - 1, 0, y0), inside, y0);
        note(1, columnBand(image, w - 1, w - 2, y0), inside, y0);
        note(2, columnBand(image, 0, 1, y0), inside, y0);
    }
    // The top and bottom rows are each compared only with rows at their own end of the map,
    // because the two poles do not meet.
    for (int x0 = 0; x0 < w; x0 += kEdgeBand) {
        note(3, rowBand(image, 0, 1, x0),
             std::max(rowBand(image, 1, 2, x0), rowBand(image, 2, 3, x0)), x0);
        note(4, rowBand(image, h - 1, h - 2, x0),
             std::max(rowBand(image, h - 2, h - 3, x0), rowBand(image, h - 3, h - 4, x0)), x0);
    }
    return found;
}

TEST_P(ShippedMap, ContinuesAcrossItsEdges) {
    const QImage& image = loadMap(GetParam());
    ASSERT_FALSE(image.isNull());
    for (const EdgeFinding& f : edgeFindings(image)) {
        // The date line runs along both edges of the time-zone map: there the
        // edge columns differ from their neighbours by design, and only have
        // to match each other.
        if (GetParam() == kZones && f.columnBesideItsNeighbour)
            continue;
        // EXPECT rather than ASSERT, so one run reports every bad edge of the map.
        EXPECT_LE(f.excess, kEdgeLimit)
            << GetParam() << ": a line along the map's edge, " << f.edge << ", band at " << f.at;
    }
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedMap, ::testing::ValuesIn(allMaps()),
                         [](const auto& info) { return testName(info.param); });

// ----------------------------------------------------------------- overlays

class Overlay : public ::testing::TestWithParam<std::string> {};

TEST_P(Overlay, IsGreyWhiteLinesOnBlack) {
    const QImage& image = loadMap(GetParam());
    ASSERT_FALSE(image.isNull());
    long coloured = 0, dark = 0, bright = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The cast holds because loadMap converts to Format_RGB32, which stores one 32-bit QRgb
        // per pixel. Reading whole lines also avoids a pixel() call for each of some 8.4 million
        // pixels.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            // A spread of up to 3 between the channels still passes as grey, leaving room for
            // small rounding in the JPEG colour conversion.
            if (std::max({r, g, b}) - std::min({r, g, b}) > 3)
                ++coloured;
            // Green stands for the grey level, as the channels are required to agree. Levels 32 to
            // 199, such as the soft edges of lines, count as neither dark nor bright.
            if (g < 32)
                ++dark;
            else if (g >= 200)
                ++bright;
        }
    }
    // Being a double, it keeps the ratios below from integer division. At full size the bright
    // share of 0.0008 to 0.05 means roughly 6,700 to 419,000 pixels.
    const double pixels = double(image.width()) * image.height();
    EXPECT_EQ(coloured, 0) << "overlay pixels must be grey";
    EXPECT_GT(dark / pixels, 0.9) << "background must be black";
    EXPECT_GT(bright / pixels, 0.0008) << "too few white line pixels";
    EXPECT_LT(bright / pixels, 0.05) << "too many white pixels for thin lines";
}

INSTANTIATE_TEST_SUITE_P(Data, Overlay, ::testing::Values(kBorders, kZones),
                         [](const auto& info) { return testName(info.param); });

// A line (or none) within `radius` pixels of a place on an overlay.
struct LineCase {
    const char* file;
    const char* where;
    double lat, lon;
    // In pixels, the slack for the drawn line and the rounded coordinates: 4 pixels are about 0.35
    // degrees. The search is a square, so its corners reach further.
    int radius;
    bool line;
};

// Places without a line matter as much as those with one. The Pyrenees point appears for both
// files with opposite answers, so swapped overlays fail. Each description also becomes part of a
// test name and must stay unique for its file.
const LineCase kLineCases[] = {
    // Country borders, without coastlines.
    {kBorders, "France-Spain border on the Pyrenees", 42.7, 0.8, 4, true},
    {kBorders, "USA-Canada border on the 49th parallel", 49.0, -100.0, 3, true},
    {kBorders, "Spain-Portugal border", 40.0, -6.95, 5, true},
    {kBorders, "mid-Atlantic", 30.0, -40.0, 6, false},
    {kBorders, "French coast of the Bay of Biscay", 46.0, -1.2, 4, false},
    {kBorders, "Australian coast at Sydney", -33.87, 151.28, 4, false},
    {kBorders, "inner Algeria", 27.0, 3.0, 6, false},
    {kBorders, "central Australia", -25.0, 134.0, 6, false},
    // Changes of standard UTC offset.
    {kZones, "Spain-Portugal (+1 / 0)", 40.0, -6.95, 5, true},
    {kZones, "India-Pakistan (+5:30 / +5)", 28.0, 70.3, 6, true},
    {kZones, "Western Australia-Northern Territory (+8 / +9:30)", -22.0, 129.0, 4, true},
    {kZones, "nominal sea zones -10 / -11 at 157.5 W", 35.0, -157.5, 3, true},
    {kZones, "date line, east edge of the map", 40.0, 179.95, 3, true},
    {kZones, "date line, west edge of the map", 40.0, -179.95, 3, true},
    {kZones, "France-Spain, both +1", 42.7, 0.8, 4, false},
    {kZones, "France-Germany on the Rhine, both +1", 48.5, 7.8, 4, false},
    {kZones, "mid-Pacific inside zone -10", 30.0, -150.0, 8, false},
    {kZones, "South Pacific inside zone -8", -40.0, -120.0, 8, false},
    {kZones, "mid-Atlantic inside zone -2", 0.0, -30.0, 8, false},
};

// GoogleTest finds this overload by argument type and prints the case with it; without it, a
// failure would show the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.file << ", " << c.where;
}

class OverlayLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OverlayLine, IsWhereTheMapSays) {
    const LineCase& c = GetParam();
    const QImage& image = loadMap(c.file);
    ASSERT_FALSE(image.isNull());
    // A line needs one pixel of at least 128 in the square, while an empty place may have none
    // above 48. A level between the two fails either way, so a smudge counts as neither.
    const int level = brightestNear(image, c.lat, c.lon, c.radius);
    if (c.line)
        EXPECT_GE(level, 128) << c.file << ": expected a line near " << c.where;
    else
        EXPECT_LE(level, 48) << c.file << ": expected no line near " << c.where;
}

// The comparison is between pointers, not texts. It works because the table entries hold kBorders
// itself; a literal with the same text might not compare equal.
INSTANTIATE_TEST_SUITE_P(Data, OverlayLine, ::testing::ValuesIn(kLineCases), [](const auto& info) {
    return testName(std::string(info.param.file == kBorders ? "borders_" : "zones_") +
                    info.param.where);
});

// ---------------------------------------------------------- day and night

const Box kSahara{20, 28, 0, 15};
const Box kAtlantic{26, 34, -45, -35};
const Box kWesternEurope{45, 53, -2, 10};

TEST(DayMap, SaharaIsBrighterAndYellowerThanTheAtlantic) {
    const QImage& day = loadMap(kDay);
    ASSERT_FALSE(day.isNull());
    // Signed, so the mean is positive for yellowish land and negative for blue sea.
    const auto redOverBlue = [](QRgb c) { return double(qRed(c) - qBlue(c)); };
    EXPECT_GT(meanOver(day, kSahara, luminance), meanOver(day, kAtlantic, luminance) + 60);
    EXPECT_GT(meanOver(day, kSahara, redOverBlue), 20);
    EXPECT_LT(meanOver(day, kAtlantic, redOverBlue), -10);
}

TEST(NightMap, WesternEuropeShinesMoreThanTheSahara) {
    // Unlit land is a faint, blue trace on the night map; city lights are
    // warm, so the red channel measures the lights.
    const QImage& night = loadMap(kNight);
    ASSERT_FALSE(night.isNull());
    EXPECT_GT(meanOver(night, kWesternEurope, red), meanOver(night, kSahara, red) + 8);
}

// ------------------------------------------------------------ monthly maps

struct SnowCase {
    const char* region;
    Box box;
    // Months count from 1, as monthFile expects. The seasons swap across the equator, hence
    // January for Russia but August for Patagonia.
    int snowyMonth;
    int bareMonth;
};

const SnowCase kSnowCases[] = {
    {"northern Europe and Russia", {52, 62, 30, 60}, 1, 7},
    {"Patagonia", {-52, -45, -73, -68}, 8, 2},
};

void PrintTo(const SnowCase& c, std::ostream* os) {
    *os << c.region;
}

class MonthlySnow : public ::testing::TestWithParam<SnowCase> {};

TEST_P(MonthlySnow, IsDeeperInTheLocalWinter) {
    const SnowCase& c = GetParam();
    const QImage& winter = loadMap(monthFile(c.snowyMonth));
    const QImage& summer = loadMap(monthFile(c.bareMonth));
    ASSERT_FALSE(winter.isNull());
    ASSERT_FALSE(summer.isNull());
    // The means are shares of snowy pixels, so winter must have at least 20 percentage points
    // more: 0.50 against 0.25 passes, 0.40 against 0.25 does not.
    EXPECT_GT(meanOver(winter, c.box, snowy), meanOver(summer, c.box, snowy) + 0.2)
        << "snow over " << c.region << " in month " << c.snowyMonth << " vs " << c.bareMonth;
}

INSTANTIATE_TEST_SUITE_P(Data, MonthlySnow, ::testing::ValuesIn(kSnowCases),
                         [](const auto& info) { return testName(info.param.region); });

TEST(MonthlyMaps, LeaveTheOpenSeaAsOnTheDayMap) {
    // The monthly maps are the day map with seasonal land: the same sea, at
    // the same place, in every month.
    const QImage& day = loadMap(kDay);
    ASSERT_FALSE(day.isNull());
    const Box sea{20, 40, -60, -20};
    for (int month = 1; month <= 12; ++month) {
        const QImage& monthly = loadMap(monthFile(month));
        ASSERT_FALSE(monthly.isNull()) << monthFile(month);
        double difference = 0;
        long count = 0;
        // Sums the absolute difference pixel by pixel, so brighter and darker spots cannot cancel
        // out as they would between two means. The rows and columns come from the day map and are
        // used for both images, which therefore must have the same size. The box spans 229 rows
        // and 456 columns, so count is not 0.
        for (int y = rowOf(day, sea.north); y <= rowOf(day, sea.south); ++y)
            for (int x = columnOf(day, sea.west); x <= columnOf(day, sea.east); ++x, ++count)
                difference += std::abs(luminance(day.pixel(x, y)) - luminance(monthly.pixel(x, y)));
        EXPECT_LT(difference / count, 3.0) << monthFile(month);
    }
}

// ------------------------------------------------------------------ places

struct Place {
    QString name;
    double lat = 0, lon = 0;
};

// Returns the valid lines and appends a message to `problems` for whatever is wrong, without
// stopping at the first fault. `problems` must not be null.
std::vector<Place> readPlaces(QStringList* problems) {
    std::vector<Place> places;
    QFile file(dataPath("places.csv"));
    if (!file.open(QIODevice::ReadOnly)) {
        problems->append(QStringLiteral("cannot open places.csv"));
        return places;
    }
    const QByteArray bytes = file.readAll();
    // The mark and carriage returns are looked for in the raw bytes, before decoding can alter
    // them.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        problems->append(QStringLiteral("byte order mark"));
    if (bytes.contains('\r'))
        problems->append(QStringLiteral("carriage return"));
    const QString text = QString::fromUtf8(bytes);
    // fromUtf8 does not fail on malformed input but puts U+FFFD in its place, so finding that
    // character reveals the damage.
    if (text.contains(QChar::ReplacementCharacter))
        problems->append(QStringLiteral("not valid UTF-8"));
    // Empty parts are skipped, so the newline at the end of the file does not count as a bad line.
    // There is no quoting: a name containing a comma gives four fields and is rejected.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(','));
        bool latOk = false, lonOk = false;
        Place place;
        if (fields.size() == 3) {
            place.name = fields[0];
            place.lat = fields[1].toDouble(&latOk);
            place.lon = fields[2].toDouble(&lonOk);
        }
        // The field count is tested first; with a wrong count the place stays unfilled. Spaces
        // around a name are refused because lookups compare names exactly. The limits themselves,
        // such as latitude 90, are allowed.
        if (fields.size() != 3 || place.name.trimmed().isEmpty() ||
            place.name != place.name.trimmed() || !latOk || !lonOk || place.lat < -90 ||
            place.lat > 90 || place.lon < -180 || place.lon > 180) {
            problems->append(QStringLiteral("bad line: ") + line);
            continue;
        }
        places.push_back(place);
    }
    return places;
}

TEST(Places, EveryLineIsNameLatitudeLongitude) {
    QStringList problems;
    const std::vector<Place> places = readPlaces(&problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(places.size(), 60u);
    EXPECT_LE(places.size(), 100u);
    std::set<QString> names;
    // insert reports false in `second` when the name is already in the set.
    for (const Place& p : places)
        EXPECT_TRUE(names.insert(p.name).second) << "duplicate place " << p.name.toStdString();
}

TEST(Places, KnownCitiesAreWhereTheyBelong) {
    QStringList problems;
    const std::vector<Place> places = readPlaces(&problems);
    // The accented name is spelled as UTF-8 bytes, so the match does not depend on how the
    // compiler reads this source.
    const struct {
        QString name;
        double lat, lon;
    } known[] = {
        {QStringLiteral("Paris"), 48.85, 2.35},
        {QString::fromUtf8("S\xC3\xA3o Paulo"), -23.55, -46.64},
        {QStringLiteral("Sydney"), -33.87, 151.21},
        {QStringLiteral("Tokyo"), 35.69, 139.69},
    };
    for (const auto& k : known) {
        const auto it = std::find_if(places.begin(), places.end(),
                                     [&](const Place& p) { return p.name == k.name; });
        // Must be an ASSERT: the lines below dereference the iterator, which would be invalid at
        // end().
        ASSERT_NE(it, places.end())
            << k.name.toStdString() << " missing (accents must survive as UTF-8)";
        // Allows for coordinates rounded to two decimals, up to 0.005 off, plus a little for
        // floating point.
        EXPECT_NEAR(it->lat, k.lat, 0.006) << k.name.toStdString();
        EXPECT_NEAR(it->lon, k.lon, 0.006) << k.name.toStdString();
    }
}

TEST(Places, CoverEveryInhabitedContinent) {
    QStringList problems;
    const std::vector<Place> places = readPlaces(&problems);
    // Rough boxes, not outlines. No two overlap, so one place cannot stand for two continents, and
    // places between them, such as those at longitude 50 to 60, count for none.
    const struct {
        const char* continent;
        Box box;
    } continents[] = {
        {"Europe", {36, 71, -10, 40}},          {"Asia", {0, 60, 60, 150}},
        {"Africa", {-35, 15, -20, 50}},         {"North America", {15, 70, -170, -50}},
        {"South America", {-56, 12, -82, -34}}, {"Oceania", {-50, -5, 110, 180}},
    };
    for (const auto& c : continents) {
        const bool found = std::any_of(places.begin(), places.end(), [&](const Place& p) {
            return p.lat >= c.box.south && p.lat <= c.box.north && p.lon >= c.box.west &&
                   p.lon <= c.box.east;
        });
        EXPECT_TRUE(found) << "no place in " << c.continent;
    }
}

} // namespace
