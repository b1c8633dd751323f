// Where the "You are here" marker goes: the settings' own pair, the geolocation service, or the
// time zone's reference point, seen in rendered pictures and in the log.
#include "render/own_position.h"

#include "render/live_render.h"
#include "render/map_point_to_pixel.h"
#include "render/save_request.h"
#include "settings/vo_settings.h"
#include "support/http_server.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"
#include "support/test_maps.h"
#include "support/user_files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

using testsupport::HttpTestServer;
using testsupport::ScopedEnv;

namespace {

// Both the served answer and the request count are looked up by this text, so it has to match the
// request exactly, query included.
const QByteArray kGeoTarget = "/api/get.html?position=true";

struct ManualCase {
    const char* latitude;
    const char* longitude;
    // Empty for a pair that must be refused. The order is the reverse of the two text fields
    // above.
    std::optional<std::pair<float, float>> position; // longitude, latitude
};

TEST(OwnPosition, TheSettingsPairIsTwoNumbersInRange) {
    // Blanks around a number and a leading plus are accepted, and the limits belong to the range:
    // -90 and 180 pass, 90.5 and -180.01 do not. "nan" and "inf" are refused although common
    // number parsers read them.
    const ManualCase cases[] = {
        {"52.52", "13.405", std::pair{13.405f, 52.52f}},
        {" -33.875 ", "+151.25", std::pair{151.25f, -33.875f}},
        {"0", "0", std::pair{0.0f, 0.0f}}, // given by hand, the crossing is a place like any other
        {"-90", "180", std::pair{180.0f, -90.0f}},
        {"90.5", "13.4", std::nullopt},
        {"52.5", "-180.01", std::nullopt},
        {"52,5", "13.4", std::nullopt}, // a decimal comma
        {"52.5N", "13.4", std::nullopt},
        {"52.5", "", std::nullopt},
        {"", "", std::nullopt},
        {"nan", "13.4", std::nullopt},
        {"52.5", "inf", std::nullopt},
    };
    for (const ManualCase& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " / " + c.longitude);
        const auto position = render::ParseManualPosition(c.latitude, c.longitude);
        // Stops the case on a mismatch, so that the expected pair is not read when it is empty.
        ASSERT_EQ(position.has_value(), c.position.has_value());
        if (position) {
            EXPECT_EQ(position->longitude, c.position->first);
            EXPECT_EQ(position->latitude, c.position->second);
        }
    }
}

// The three places the marker can go in these tests, far apart on the halves map.
enum Place { Sydney, Rio, Berlin, Nowhere };
// Indexed by Place, so the rows keep the order of the enum; Nowhere has no row and serves as the
// end of the loop. The zone's +5230+01322 is in degrees and minutes: 52 + 30/60 = 52.5 and 13 +
// 22/60 = 13.366667.
const float kPlaces[][2] = {
    {151.25f, -33.875f}, // the settings' pair
    {-43.25f, -22.5f},   // the service's answer
    {13.366667f, 52.5f}, // Europe/Berlin's reference point in zone1970.tab (+5230+01322)
};

struct ChoiceCase {
    const char* name;
    bool geoLocate;
    const char* latitude; // the settings' pair
    const char* longitude;
    bool serviceUp;
    QByteArray answer; // of the service, when up
    QByteArray tz;
    Place marked;
    // Counted by the test server, so it is 0 when the service is down: the render then asks at
    // another port.
    int requests;
    QStringList lines; // the own-position lines of the log, in order
};

class OwnPositionRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::EnsureGuiApplication(); }

    void SetUp() override {
        testsupport::WriteDayAndNightMaps(QDir::homePath());
        // A table with a single zone makes the answer independent of the machine's own zone files,
        // and leaves UTC without a reference point.
        testsupport::WriteFile(QDir::homePath() + "/zoneinfo/zone1970.tab",
                               "#codes\tcoordinates\tTZ\tcomments\n"
                               "DE,DK,NO,SE,SJ\t+5230+01322\tEurope/Berlin\tmost of Germany\n");
    }

    // Renders a 360 × 180 picture with the case's settings and sources; returns it.
    QImage Render(const ChoiceCase& c) {
        // These overrides last until Render returns, so they have to be made before the picture is
        // drawn and stay in scope while it is.
        ScopedEnv tzdir("TZDIR", (QDir::homePath() + "/zoneinfo").toUtf8());
        ScopedEnv tz("TZ", c.tz);
        // A service that is down is played by a local port where nothing listens, so the lookup
        // fails without leaving the machine.
        const QString base =
            c.serviceUp ? server.Base()
                        : QStringLiteral("http://127.0.0.1:%1").arg(HttpTestServer::UnusedPort());
        ScopedEnv geo("VANTREL_ORBILUNE_GEO_URL", base.toUtf8());
        server.ServeBody(kGeoTarget, c.answer);

        CVOSettings settings;
        settings.SetImg(QDir::homePath() + "/day.png");
        settings.SetTerminator(0);
        settings.SetDrawClouds(0);
        settings.SetAutoBM2(0);
        settings.SetEnableLog(1);
        // The test finds the marker by this exact colour, so it must differ from the map's red and
        // blue.
        settings.SetColorLocations(0x0000FF00); // green, on neither half of the map
        settings.SetGeoName("Home");
        settings.SetGeoLocate(c.geoLocate ? 1 : 0);
        settings.SetGeoLatitude(c.latitude);
        settings.SetGeoLongitude(c.longitude);
        const render::SaveRequest request{
            {2006, 12, 4, 21, 0, 0, 0, 0}, QSize(360, 180), QDir::homePath() + "/marked.png"};
        // Each case compares the whole list of own-position lines, so those of the case before
        // must not remain.
        QFile::remove(LogPath());
        // An expectation and not an assertion, because gtest's ASSERT macros return without a
        // value and cannot be used in a function that returns an image.
        EXPECT_TRUE(render::RenderSaveRequest(settings, request, render::MeasurePrimaryScreen(),
                                              render::EncoderId::Png)
                        .written);
        return QImage(request.path);
    }

    static QString LogPath() { return QDir::homePath() + "/Desktop/Vantrel Orbilune Log File.log"; }

    // The log's lines about the own position (not those of the service lookup itself).
    static QStringList OwnPositionLines() {
        QStringList lines;
        for (const QString& message : testsupport::StampedLogMessages(LogPath())) {
            // The second prefix catches the complaint about a pair that is passed over, which
            // comes before the line naming the source used in its place.
            if (message.startsWith("Own position") ||
                message.startsWith("The settings GeoLatitude"))
                lines << message;
        }
        return lines;
    }

    HttpTestServer server;
};

TEST_F(OwnPositionRender, TheMarkerGoesToTheFirstSourceThatKnows) {
    const QByteArray rio = "Latitude: -22.5\nLongitude: -43.25\n";
    // The log puts the latitude first and writes six decimals, while kPlaces holds the longitude
    // first.
    const QString fromSettings = "Own position from the settings GeoLatitude/GeoLongitude: "
                                 "-33.875000,151.250000.";
    const QString fromService = "Own position from the geolocation service: -22.500000,-43.250000.";
    const QString fromZone =
        "Own position from the time zone Europe/Berlin (zone1970.tab): 52.500000,13.366667.";
    // The refused texts are quoted as they were given, so half a pair shows up as an empty pair of
    // quotes beside the other value.
    const auto ignored = [](const char* latitude, const char* longitude) {
        return QStringLiteral("The settings GeoLatitude/GeoLongitude \"%1\",\"%2\" are not a "
                              "position (decimal degrees with a full stop, the latitude from -90 "
                              "to 90, the longitude from -180 to 180); they are ignored.")
            .arg(latitude, longitude);
    };
    // The rows follow the order of the sources: the settings' pair, then the service, then the
    // time zone. An answer of 51.5 and 0.0 counts as not knowing, though the request was made. A
    // colon before the zone's name is dropped, and with GeoLocate off nothing is asked or logged.
    const ChoiceCase cases[] = {
        {"the settings' pair, and nothing is asked",
         true,
         "-33.875",
         "151.25",
         true,
         rio,
         "Europe/Berlin",
         Sydney,
         0,
         {fromSettings}},
        {"the service", true, "", "", true, rio, "Europe/Berlin", Rio, 1, {fromService}},
        {"the time zone when the service is down",
         true,
         "",
         "",
         false,
         rio,
         "Europe/Berlin",
         Berlin,
         0,
         {fromZone}},
        {"the time zone when the service does not know",
         true,
         "",
         "",
         true,
         "Latitude: 51.5\nLongitude: 0.0\n",
         ":Europe/Berlin",
         Berlin,
         1,
         {fromZone}},
        {"a pair that is not a position is passed over",
         true,
         "-33,875",
         "151.25",
         true,
         rio,
         "Europe/Berlin",
         Rio,
         1,
         {ignored("-33,875", "151.25"), fromService}},
        {"half a pair is passed over",
         true,
         "",
         "151.25",
         false,
         rio,
         "Europe/Berlin",
         Berlin,
         0,
         {ignored("", "151.25"), fromZone}},
        {"nobody knows: UTC has no place",
         true,
         "",
         "",
         false,
         rio,
         "UTC",
         Nowhere,
         0,
         {"Own position unknown: the geolocation service gave none, and the time zone UTC has "
          "no reference point."}},
        {"nobody knows: a rule is no zone",
         true,
         "",
         "",
         false,
         rio,
         "CET-1CEST",
         Nowhere,
         0,
         {"Own position unknown: the geolocation service gave none, and TZ \"CET-1CEST\" names "
          "no time zone."}},
        {"no marker at all while GeoLocate is off",
         false,
         "-33.875",
         "151.25",
         true,
         rio,
         "Europe/Berlin",
         Nowhere,
         0,
         {}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The server lives as long as the test and its count runs on through the cases, so each
        // case compares the difference.
        const int requestsBefore = server.RequestCount(kGeoTarget);
        const QImage out = Render(c);
        ASSERT_EQ(out.size(), QSize(360, 180));
        // Looks at all three places each time, so a marker at a wrong one fails as well as a
        // missing one; for Nowhere none of them may be green.
        for (int place = Sydney; place < Nowhere; ++place) {
            // The left edge is -180 and a column is one degree, so the place at 151.25, -33.875
            // falls near column 180 + 151.25 = 331 and row 90 + 33.875 = 124.
            const QPoint at = render::MapPointToPixel(kPlaces[place][0], kPlaces[place][1], -180.0f,
                                                      1.0f, 360, 180);
            EXPECT_EQ(out.pixel(at) == 0xFF00FF00u, place == c.marked)
                << "place " << place << " at " << at.x() << "," << at.y();
        }
        EXPECT_EQ(server.RequestCount(kGeoTarget) - requestsBefore, c.requests);
        EXPECT_EQ(OwnPositionLines(), c.lines);
    }
}

} // namespace
