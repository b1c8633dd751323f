/*
 * Checks what is drawn over the map from the sky: moonlight on the night side, the marks of the
 * Sun and the Moon, and the aurora with the rules for fetching and keeping its forecast. The
 * drawing tests paint flat images at fixed moments and work out from the same sun and moon
 * geometry which pixels to look at. The forecast tests use a local HTTP server and a cache file,
 * whose time stamp decides when to ask again while the observation time inside it decides when it
 * is too old.
 */
#include "render/aurora_source.h"
#include "render/composite_day_night.h"
#include "render/draw_aurora.h"
#include "render/lunar.h"
#include "render/map_point_to_pixel.h"
#include "render/sky_markers.h"
#include "render/sun_geometry.h"

#include "platform/http.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"
#include "support/aurora_json.h"
#include "support/http_server.h"
#include "support/temp_home.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <sys/time.h>

using namespace render;
using platform::SystemTime;

namespace {

// Degrees to radians: the geometry is held in degrees, the standard functions take radians.
constexpr double kRad = 3.14159265358979323846 / 180.0;

// The day of the week, the seconds and the milliseconds keep the defaults of SystemTime.
SystemTime At(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute = 0) {
    SystemTime t;
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    return t;
}

// The Moon's phases of January 2024 (UTC).
const SystemTime kNewMoon = At(2024, 1, 11, 11, 57);
const SystemTime kFirstQuarter = At(2024, 1, 18, 3, 53);
const SystemTime kFullMoon = At(2024, 1, 25, 17, 54);

QImage Filled(int width, int height, uint32_t pixel) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(pixel);
    return image;
}

// The shift binds tighter than the mask, so the channel is moved down first: 0xFF204060 gives 0x20
// here, 0x40 in Green and 0x60 in Blue.
uint32_t Red(uint32_t p) {
    return p >> 16 & 0xFF;
}
uint32_t Green(uint32_t p) {
    return p >> 8 & 0xFF;
}
uint32_t Blue(uint32_t p) {
    return p & 0xFF;
}

// A whole-world map of 360 x 180 pixels: one column a degree from -180.
constexpr float kLeft = -180.0f, kPerColumn = 1.0f;
constexpr int kWidth = 360, kHeight = 180;

QPoint PixelAt(double longitude, double latitude) {
    return MapPointToPixel(float(longitude), float(latitude), kLeft, kPerColumn, kWidth, kHeight);
}

// The sine of the Moon's altitude at the centre of a map pixel.
double MoonAltitudeSine(const MoonState& moon, int x, int y) {
    // The usual altitude formula, with longitude plus sidereal time minus right ascension as the
    // hour angle. Where that angle is 0 and the latitude equals the declination, it gives sin² +
    // cos² = 1: the Moon is overhead. Below the horizon the result is negative.
    const double latitude = 90.0 - y, longitude = -180.0 + x;
    return std::sin(latitude * kRad) * std::sin(moon.declination * kRad) +
           std::cos(latitude * kRad) * std::cos(moon.declination * kRad) *
               std::cos((longitude + moon.greenwichSidereal - moon.rightAscension) * kRad);
}

// The day/night pass over a grey day map and a black night map with city lights in every
// tenth column, at `percent` moonlight, without night transparency.
QImage Lit(const SystemTime& utc, uint32_t percent) {
    // The settings and both images are made anew for each call, so two results for one moment
    // differ by the moonlight alone.
    CVOSettings settings;
    settings.SetSunset(6.0f);
    settings.SetMaxNightTrans(0);
    settings.SetMoonlightPercent(percent);
    QImage out = Filled(kWidth, kHeight, 0xFFC8C8C8);
    QImage night = Filled(kWidth, kHeight, 0xFF000000);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; x += 10)
            night.setPixel(x, y, 0xFFFFFFFF);
    CompositeDayNight(out, night, utc, kLeft, kPerColumn, settings, QImage(), 0);
    return out;
}

TEST(Moonlight, AFullMoonOverheadLightsTheNightBlueAndPlainlyDarkerThanDay) {
    const MoonState moon = MoonAt(kFullMoon);
    const QPoint under = PixelAt(moon.subLongitude + 0.5, moon.subLatitude);
    // Zero also shows that the pixel is not in one of the tenth columns, where a white city light
    // would hide the moonlight.
    const uint32_t dark = Lit(kFullMoon, 0).pixel(under);
    const uint32_t full = Lit(kFullMoon, 100).pixel(under);
    const uint32_t half = Lit(kFullMoon, 50).pixel(under);
    EXPECT_EQ(dark & 0xFFFFFF, 0u) << "under a full Moon it is night";
    // About a third of the day's grey of 200, bluer than it is red.
    EXPECT_GT(Red(full), 50u);
    EXPECT_LT(Green(full), 100u);
    EXPECT_GT(Blue(full), Green(full));
    EXPECT_GT(Green(full), Red(full));
    // The strength follows the percentage in a straight line; the tolerance of 2 leaves room for
    // rounding to whole levels.
    EXPECT_NEAR(double(Green(half)), Green(full) / 2.0, 2.0);
}

TEST(Moonlight, LightsOnlyWhereTheMoonIsUpAndNeverDimsTheCityLights) {
    const MoonState moon = MoonAt(kFirstQuarter);
    const QImage without = Lit(kFirstQuarter, 0), with = Lit(kFirstQuarter, 100);
    int lit = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t a = without.pixel(x, y), b = with.pixel(x, y);
            // Moonlight may only add: no channel of any pixel may be darker with it than without
            // it.
            EXPECT_GE(Red(b), Red(a));
            EXPECT_GE(Green(b), Green(a));
            EXPECT_GE(Blue(b), Blue(a));
            // Only pixels that the moonlight changed go on to the altitude check. Its limit is
            // -sin(6°) - 0.02, about -0.125, which is a Moon some 7 degrees below the horizon.
            if (a == b)
                continue;
            ++lit;
            // Up, or within the soft edge of the twilight's width below the horizon.
            EXPECT_GT(MoonAltitudeSine(moon, x, y), -std::sin(6.0 * kRad) - 0.02) << x << ',' << y;
        }
    }
    // Without this the loop would pass if moonlight did nothing at all. At least a tenth of the
    // map, 6480 of 64800 pixels, has to be lit.
    EXPECT_GT(lit, kWidth * kHeight / 10);
    // The city lights (white in every tenth column) stay white.
    for (int y = 0; y < kHeight; ++y)
        EXPECT_EQ(with.pixel(0, y), without.pixel(0, y));
}

TEST(Moonlight, ANewMoonLightsNothing) {
    EXPECT_EQ(Lit(kNewMoon, 100), Lit(kNewMoon, 0));
}

QImage Black(int width, int height) {
    return Filled(width, height, 0xFF000000);
}

int ChangedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != 0xFF000000u;
    return n;
}

TEST(SkyMarkers, TheSunsPointIsASmallSunSizedWithTheLabelsRatio) {
    const SystemTime utc = At(2024, 3, 20, 12);
    QImage one = Black(720, 360), two = Black(720, 360);
    DrawSunPoint(one, utc, kLeft, 0.5f, 1.0);
    DrawSunPoint(two, utc, kLeft, 0.5f, 2.0);
    const SunGeometry sun = SunGeometryAt(utc);
    // The Sun stands overhead where the longitude is its right ascension minus the sidereal time.
    // remainder brings that into -180 to 180: 10 - 350 = -340 becomes 20.
    const double longitude = std::remainder(double(sun.rightAscension) - sun.sidereal, 360.0);
    const QPoint at = MapPointToPixel(float(longitude), sun.declination, kLeft, 0.5f, 720, 360);
    const uint32_t centre = one.pixel(at);
    EXPECT_GT(Red(centre), 200u);
    EXPECT_GT(Green(centre), 150u);
    EXPECT_LT(Blue(centre), 120u);
    // Twice the radius covers four times the area; the bounds of 3 and 5 allow for the coarse
    // edges of small shapes.
    const double ratio = double(ChangedPixels(two)) / ChangedPixels(one);
    EXPECT_GT(ratio, 3.0);
    EXPECT_LT(ratio, 5.0);
    // Only near the point: a disc and its rays, at most 1.6 radii out.
    EXPECT_LT(ChangedPixels(one), int(3.15 * std::pow(1.7 * SkyMarkerRadius(1.0), 2)));
}

// The Moon's mark at a moment: the mark's centre, and the pixels half its radius towards the
// Sun's side and away from it.
struct MoonMark {
    uint32_t centre, sunward, away;
};

MoonMark MarkAt(const SystemTime& utc) {
    QImage map = Black(720, 360);
    DrawMoon(map, utc, kLeft, 0.5f, 2.0);
    const MoonState moon = MoonAt(utc);
    const QPoint at =
        MapPointToPixel(float(moon.subLongitude), float(moon.subLatitude), kLeft, 0.5f, 720, 360);
    const SunGeometry sun = SunGeometryAt(utc);
    const double sunLongitude = std::remainder(double(sun.rightAscension) - sun.sidereal, 360.0);
    // Taken the short way round, so a Sun just across the 180th meridian still counts as near,
    // with positive values to the east.
    const double east = std::remainder(sunLongitude - moon.subLongitude, 360.0);
    // The latitude difference is negated because pixel rows grow southwards. For a Sun due north
    // the angle is -90 degrees, and the step goes up the picture.
    const double angle = std::atan2(-(sun.declination - moon.subLatitude), east);
    // Half a radius out lies well inside the disc, between its centre and its rim, so neither the
    // outline nor the centre is sampled.
    const double half = SkyMarkerRadius(2.0) / 2;
    const QPoint step(int(std::lround(half * std::cos(angle))),
                      int(std::lround(half * std::sin(angle))));
    return {map.pixel(at), map.pixel(at + step), map.pixel(at - step)};
}

TEST(SkyMarkers, TheMoonShowsItsPhaseWithTheLitSideTowardsTheSun) {
    const MoonMark full = MarkAt(kFullMoon);
    EXPECT_GT(Green(full.centre), 200u);
    EXPECT_GT(Green(full.away), 200u);
    const MoonMark fresh = MarkAt(kNewMoon);
    EXPECT_LT(Green(fresh.centre), 100u);
    EXPECT_GT(Green(fresh.centre), 20u) << "the dark Moon still shows on a black night";
    // At a quarter the edge of the shadow runs through the middle of the disc, so only the two
    // sides are checked and not the centre.
    const MoonMark quarter = MarkAt(kFirstQuarter);
    EXPECT_GT(Green(quarter.sunward), 200u);
    EXPECT_LT(Green(quarter.away), 100u);
}

net::AuroraForecast Forecast(const QByteArray& json) {
    QString why;
    auto forecast = net::ParseAuroraForecast(json, why);
    EXPECT_TRUE(forecast) << why.toStdString();
    // A forecast that does not parse has already failed the test above; the empty one lets the
    // caller go on without reading an optional that holds nothing.
    return forecast ? *forecast : net::AuroraForecast{};
}

TEST(DrawAurora, GlowsGreenWhereTheForecastSaysStrongestAtNight) {
    // At the March equinox at midnight, longitude 0 is at night and 180 at noon.
    const SystemTime utc = At(2024, 3, 20, 0);
    const auto observed = QDateTime::fromString("2024-03-20T00:00:00Z", Qt::ISODate);
    QImage map = Filled(kWidth, kHeight, 0xFF202020);
    DrawAurora(map, Forecast(testsupport::AuroraBandJson(observed, 80)), utc, kLeft, kPerColumn);
    // The night and day points share latitude 65.5 and lie 179 degrees apart, so any difference
    // between them comes from the Sun and not from the forecast's band.
    const uint32_t night = map.pixel(PixelAt(0.5, 65.5));
    const uint32_t day = map.pixel(PixelAt(179.5, 65.5));
    EXPECT_GT(Green(night), 120u);
    EXPECT_GT(Green(night), Red(night) + 60);
    EXPECT_GT(Green(night), Green(day) + 40) << "strongest on the night side";
    EXPECT_GT(Green(day), 0x20u) << "still there by day";
    // Nothing where the forecast has nothing, and a soft edge between.
    EXPECT_EQ(map.pixel(PixelAt(0.5, 30.5)), 0xFF202020u);
    const uint32_t edge = map.pixel(PixelAt(0.5, 59.5));
    EXPECT_GT(Green(edge), 0x20u);
    EXPECT_LT(Green(edge), Green(night));
}

TEST(DrawAurora, InterpolatesAcrossTheZeroMeridian) {
    const SystemTime utc = At(2024, 3, 20, 0);
    const auto observed = QDateTime::fromString("2024-03-20T00:00:00Z", Qt::ISODate);
    // Only longitude 359 has aurora: on a map of half a degree a column, the column at 359.5
    // (half-way to 0) gets half of it, the one at 0 none.
    const QByteArray json = testsupport::AuroraJson(observed, [](int longitude, int latitude) {
        return longitude == 359 && latitude == 65 ? 100 : 0;
    });
    QImage map = Filled(720, 360, 0xFF000000);
    DrawAurora(map, Forecast(json), utc, kLeft, 0.5f);
    const int row = 49; // latitude 65.25
    // Column 358 is at -180 + 179 = -1, which is longitude 359, and column 359 is half a degree
    // further. Column 360 is longitude 0 and column 356 is 358, where the forecast is 0, so both
    // stay black.
    const uint32_t whole = Green(map.pixel(358, row)), half = Green(map.pixel(359, row));
    EXPECT_GT(whole, half);
    EXPECT_GT(half, 0u);
    EXPECT_EQ(map.pixel(360, row), 0xFF000000u);
    EXPECT_EQ(map.pixel(356, row), 0xFF000000u);
}

// The forecast for a picture: fetched at most every half hour, kept for six hours.
class AuroraSource : public ::testing::Test {
protected:
    void SetUp() override {
        // Short limits keep a request that gets no answer from holding up the test; TearDown puts
        // the defaults back, since the setting is shared by the whole process.
        platform::SetHttpTimeouts({std::chrono::milliseconds(1000), std::chrono::seconds(1)});
        cache = GetAppDataFilePath("aurora.json");
        settings.SetAuroraURL(server.Url("/ovation.json"));
        settings.SetEnableLog(1);
        SetLogObserver([this](const QString& message) { messages << message; });
    }
    void TearDown() override {
        // The observer holds a pointer to this fixture, so it has to be removed before the fixture
        // is destroyed.
        SetLogObserver({});
        platform::SetHttpTimeouts({});
    }
    static void Age(const QString& path, int seconds) {
        // Moves both the access and the modification time into the past, so a test can let half an
        // hour go by without waiting. The forecast inside the file keeps its own time.
        const timeval times[2] = {{std::time(nullptr) - seconds, 0},
                                  {std::time(nullptr) - seconds, 0}};
        ASSERT_EQ(::utimes(path.toLocal8Bit().constData(), times), 0);
    }
    static QDateTime Now() { return QDateTime::currentDateTimeUtc(); }

    testsupport::HttpTestServer server;
    CVOSettings settings;
    QString cache;
    QStringList messages;
};

TEST_F(AuroraSource, FetchesAtMostEveryHalfHour) {
    server.ServeBody("/ovation.json", testsupport::AuroraBandJson(Now().addSecs(-600)));
    const SystemTime now = platform::GetSystemTimeUtc();
    EXPECT_TRUE(AuroraForecastFor(now, settings));
    EXPECT_TRUE(AuroraForecastFor(now, settings));
    EXPECT_EQ(server.RequestCount("/ovation.json"), 1);
    // At 29 minutes the file is still fresh and the count stays at 1; at 31 minutes a second
    // request goes out.
    Age(cache, 29 * 60);
    EXPECT_TRUE(AuroraForecastFor(now, settings));
    EXPECT_EQ(server.RequestCount("/ovation.json"), 1);
    Age(cache, 31 * 60);
    EXPECT_TRUE(AuroraForecastFor(now, settings));
    EXPECT_EQ(server.RequestCount("/ovation.json"), 2);
    // A refused answer keeps the cache in use and waits its half hour too.
    server.ServeBody("/ovation.json", "<html>maintenance</html>");
    Age(cache, 31 * 60);
    EXPECT_TRUE(AuroraForecastFor(now, settings));
    // The file was aged once and two calls follow, yet the count rises only from 2 to 3: the
    // refused answer has started a new wait.
    EXPECT_TRUE(AuroraForecastFor(now, settings));
    EXPECT_EQ(server.RequestCount("/ovation.json"), 3);
}

TEST_F(AuroraSource, DropsAForecastSixHoursOld) {
    server.ServeBody("/ovation.json", "not json");
    // The file has just been written, so its time stamp is new; it is the observation time inside,
    // six hours and a minute ago, that makes it too old.
    testsupport::WriteFile(cache, testsupport::AuroraBandJson(Now().addSecs(-6 * 3600 - 60)));
    EXPECT_FALSE(AuroraForecastFor(platform::GetSystemTimeUtc(), settings));
    EXPECT_FALSE(QFile::exists(cache));
    EXPECT_FALSE(messages.filter("more than 6 hours old and is dropped").isEmpty())
        << messages.join('\n').toStdString();
    // Five hours old is still used.
    testsupport::WriteFile(cache, testsupport::AuroraBandJson(Now().addSecs(-5 * 3600)));
    EXPECT_TRUE(AuroraForecastFor(platform::GetSystemTimeUtc(), settings));
}

TEST_F(AuroraSource, APictureOfAnotherTimeAsksNothingAndShowsNoAurora) {
    testsupport::WriteFile(cache, testsupport::AuroraBandJson(Now()));
    // An hour-old file would be due for a new request, so a count of 0 shows that the picture's
    // moment is looked at before the server is asked.
    Age(cache, 3600);
    EXPECT_FALSE(AuroraForecastFor(At(2006, 12, 21, 0), settings));
    EXPECT_EQ(server.RequestCount("/ovation.json"), 0);
    EXPECT_FALSE(messages.filter("from the picture's moment and is not drawn").isEmpty());
    // The forecast is still good for a picture of the present, so it is left in place.
    EXPECT_TRUE(QFile::exists(cache));
}

} // namespace
