/*
 * Runs VOLOGIC_GetGeoPos against a local HTTP server and checks the two floats it writes together
 * with the lines it logs. A test usually registers an answer under kTarget, calls Lookup() and
 * compares the results, taking the messages from the observer's list or from the log file. A
 * failed lookup shows only as 0 in both outputs and in the log. Both message sources keep growing
 * from one lookup to the next, so a loop over cases empties the one it compares before each
 * lookup.
 */
#include "net/get_geo_pos.h"

#include "net_fixture.h"
#include "support/qt_printers.h"

#include <QFileInfo>

using nettest::MessagesMatch;
using testsupport::HttpTestServer;
using Route = HttpTestServer::Route;

namespace {

// Path and query together form the key an answer is registered under. The redirect case also uses
// it as its destination, which closes the loop.
const QByteArray kTarget = "/api/get.html?position=true";
// The answer is logged on one line, each line feed written as a backslash and an n, hence the
// doubled backslashes in the expected texts.
const QString kReturned = "VOLOGIC_GetGeoPos: geolookup call returned: ";

// Longitude comes before latitude here, as in the call and in the result line, although the
// answers usually give the latitude first.
struct GeoCase {
    const char* name;
    Route answer;
    float longitude;
    float latitude;
    QStringList log;
};

class GetGeoPos : public nettest::NetTest {
protected:
    // Runs the lookup from outputs holding rubbish, which it must overwrite.
    void Lookup() {
        // No case expects 99, so an output the lookup leaves untouched fails the comparison.
        longitude = 99.0f;
        latitude = 99.0f;
        VOLOGIC_GetGeoPos(longitude, latitude, settings);
    }
    float longitude = 0.0f;
    float latitude = 0.0f;
};

// The number is read from the second character after the marker's colon: "Latitude:51.5" loses its
// 5 and gives 1.5. A latitude also needs a line feed after it, so as the last line without one it
// gives 0.
TEST_F(GetGeoPos, ReadsTheAnswerAndLogsItWithTheResult) {
    // A 404 page is logged and parsed like an ordinary answer and yields 0,0 for want of markers.
    // Only a failed transfer logs "Internet Exception!" and its cause. An empty answer logs no
    // "returned" line at all.
    const GeoCase cases[] = {
        {"the usual answer",
         Route::Body("Latitude: 51.5\nLongitude: -0.12\n"),
         -0.12f,
         51.5f,
         {kReturned + "Latitude: 51.5\\nLongitude: -0.12\\n",
          "VOLOGIC_GetGeoPos: -0.120000,51.500000."}},
        {"no space after the latitude marker",
         Route::Body("Latitude:51.5\nLongitude: -0.12\n"),
         -0.12f,
         1.5f,
         {kReturned + "Latitude:51.5\\nLongitude: -0.12\\n",
          "VOLOGIC_GetGeoPos: -0.120000,1.500000."}},
        {"the latitude line last, without a line feed",
         Route::Body("Longitude: -0.12\nLatitude: 51.5"),
         -0.12f,
         0.0f,
         {kReturned + "Longitude: -0.12\\nLatitude: 51.5",
          "VOLOGIC_GetGeoPos: -0.120000,0.000000."}},
        {"further lines after the longitude",
         Route::Body("Latitude: 51.5\nLongitude: -0.12\nCity: London\n"),
         -0.12f,
         51.5f,
         {kReturned + "Latitude: 51.5\\nLongitude: -0.12\\nCity: London\\n",
          "VOLOGIC_GetGeoPos: -0.120000,51.500000."}},
        {"no longitude",
         Route::Body("Latitude: -33.868820\n"),
         0.0f,
         -33.868820f,
         {kReturned + "Latitude: -33.868820\\n", "VOLOGIC_GetGeoPos: 0.000000,-33.868820."}},
        {"not numbers",
         Route::Body("Latitude: (Private Address)\nLongitude: (Private Address)\n"),
         0.0f,
         0.0f,
         {kReturned + "Latitude: (Private Address)\\nLongitude: (Private Address)\\n",
          "VOLOGIC_GetGeoPos: 0.000000,0.000000."}},
        {"an empty answer", Route::Body(""), 0.0f, 0.0f, {"VOLOGIC_GetGeoPos: 0.000000,0.000000."}},
        {"an error page",
         Route::Body("<html>Not Found</html>", 404),
         0.0f,
         0.0f,
         {kReturned + "<html>Not Found</html>", "VOLOGIC_GetGeoPos: 0.000000,0.000000."}},
        {"never answered",
         Route::Silent(),
         0.0f,
         0.0f,
         {"VOLOGIC_GetGeoPos: Internet Exception!", "VOLOGIC_GetGeoPos: *",
          "VOLOGIC_GetGeoPos: 0.000000,0.000000."}},
        {"an endless answer",
         Route::Endless(),
         0.0f,
         0.0f,
         {"VOLOGIC_GetGeoPos: Internet Exception!",
          "VOLOGIC_GetGeoPos: the answer is larger than 65536 bytes*",
          "VOLOGIC_GetGeoPos: 0.000000,0.000000."}},
        {"a redirect loop",
         Route::RedirectTo(kTarget),
         0.0f,
         0.0f,
         {"VOLOGIC_GetGeoPos: Internet Exception!", "VOLOGIC_GetGeoPos: *",
          "VOLOGIC_GetGeoPos: 0.000000,0.000000."}},
    };
    for (const GeoCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        server.Serve(kTarget, c.answer);
        Lookup();
        // The comparison is exact, so the parsed text must round to the same float as the literal.
        EXPECT_EQ(longitude, c.longitude);
        EXPECT_EQ(latitude, c.latitude);
        // The expected list has to come first, because a trailing "*" is a wildcard only there.
        EXPECT_TRUE(MessagesMatch(c.log, messages));
    }
}

// One coordinate out of range discards both: latitude 95 with longitude 10 gives 0,0, not 0,10.
// The raw answer is still logged, followed by the refusal and the result line.
TEST_F(GetGeoPos, APositionThatIsNotOnTheEarthIsRefused) {
    const QString refused = "VOLOGIC_GetGeoPos: the answer's position %1 (latitude, longitude) "
                            "is not on the Earth*";
    // 1e38 still fits a float and is logged as a number, whereas 1e999 overflows and is logged as
    // inf. Both are refused.
    const struct {
        const char* answer;
        const char* logged; // what the answer's position is logged as
    } cases[] = {
        {"Latitude: 95\nLongitude: 10\n", "95,10"},
        {"Latitude: -90.5\nLongitude: 10\n", "-90.5,10"},
        {"Latitude: 10\nLongitude: 180.5\n", "10,180.5"},
        {"Latitude: 1e38\nLongitude: -1e38\n", "1e+38,-1e+38"},
        {"Latitude: 1e999\nLongitude: 10\n", "inf,10"},
        {"Latitude: 10\nLongitude: -1e400\n", "10,-inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        messages.clear();
        server.ServeBody(kTarget, c.answer);
        Lookup();
        EXPECT_EQ(longitude, 0.0f);
        EXPECT_EQ(latitude, 0.0f);
        EXPECT_TRUE(MessagesMatch({kReturned + QString::fromLatin1(c.answer).replace("\n", "\\n"),
                                   refused.arg(c.logged), "VOLOGIC_GetGeoPos: 0.000000,0.000000."},
                                  messages));
    }
    // The edges of the map are on the Earth.
    server.ServeBody(kTarget, "Latitude: -90\nLongitude: 180\n");
    // The limits are inclusive. A refusal would have turned both values into 0, so getting -90 and
    // 180 back shows that the position was accepted.
    Lookup();
    EXPECT_EQ(latitude, -90.0f);
    EXPECT_EQ(longitude, 180.0f);
}

// Both byte sequences must end as the same ü in the log: C3 BC is its UTF-8 form, while a lone FC
// is not valid UTF-8 and is taken as the single character U+00FC.
TEST_F(GetGeoPos, TheAnswerReachesTheLogWithItsCharacters) {
    struct TextCase {
        const char* name;
        QByteArray answer;
    };
    const TextCase cases[] = {
        {"UTF-8", "City: M\xc3\xbcnchen\nLatitude: 48.5\nLongitude: 11.5\n"},
        {"not UTF-8: one character a byte", "City: M\xfcnchen\nLatitude: 48.5\nLongitude: 11.5\n"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would also read the first one's lines.
        QFile::remove(LogPath());
        server.ServeBody(kTarget, c.answer);
        Lookup();
        EXPECT_EQ(latitude, 48.5f);
        EXPECT_EQ(longitude, 11.5f);
        // The file is compared rather than the observer's list, so the encoding written to disk is
        // covered too.
        EXPECT_TRUE(
            MessagesMatch({kReturned + "City: München\\nLatitude: 48.5\\nLongitude: 11.5\\n",
                           "VOLOGIC_GetGeoPos: 11.500000,48.500000."},
                          LogFileMessages()));
    }
}

TEST_F(GetGeoPos, WithoutTheNetworkBothAreUnknown) {
    // Overrides the address given in SetUp(), so the request goes to a port other than the test
    // server's and fails to connect.
    PointAt(QStringLiteral("http://127.0.0.1:%1").arg(HttpTestServer::UnusedPort()));
    Lookup();
    EXPECT_EQ(longitude, 0.0f);
    EXPECT_EQ(latitude, 0.0f);
    EXPECT_TRUE(MessagesMatch({"VOLOGIC_GetGeoPos: Internet Exception!", "VOLOGIC_GetGeoPos: *",
                               "VOLOGIC_GetGeoPos: 0.000000,0.000000."},
                              LogFileMessages()));
}

// An answer of 100 bytes, one every 200 ms: never slow enough to stall, twenty seconds in
// all, against a deadline of one second.
TEST_F(GetGeoPos, AnAnswerStillComingAtTheDeadlineIsAnInternetError) {
    // Replaces the short time-outs from SetUp() for this test; TearDown() sets them again.
    platform::SetHttpTimeouts(
        {std::chrono::milliseconds(1000), std::chrono::seconds(10), std::chrono::seconds(1)});
    const QByteArray answer = "Latitude: 51.5\nLongitude: -0.12\n";
    // The position takes up the first 32 bytes and line feeds fill the rest. At 200 ms a byte it
    // is complete after about 6.4 s, well past the deadline, so no usable position has arrived by
    // then.
    server.Serve(kTarget, Route::Trickling(answer + QByteArray(100 - answer.size(), '\n'),
                                           std::chrono::milliseconds(200)));
    const auto start = std::chrono::steady_clock::now();
    Lookup();
    // The full answer would take 20 s, so finishing within 15 s proves the lookup gave up early,
    // with ample room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_EQ(longitude, 0.0f);
    EXPECT_EQ(latitude, 0.0f);
    // This must be an ASSERT, since the next check indexes messages[1].
    ASSERT_TRUE(MessagesMatch({"VOLOGIC_GetGeoPos: Internet Exception!", "VOLOGIC_GetGeoPos: *",
                               "VOLOGIC_GetGeoPos: 0.000000,0.000000."},
                              messages));
    EXPECT_TRUE(messages[1].contains("timed out")) << messages[1].toStdString();
}

// With an ftp address there is no "Internet Exception!" line: the lookup ends without reporting a
// transfer error.
TEST_F(GetGeoPos, AServiceAddressThatIsNotHttpGivesOnlyTheResultLine) {
    PointAt("ftp://127.0.0.1");
    Lookup();
    EXPECT_TRUE(MessagesMatch({"VOLOGIC_GetGeoPos: 0.000000,0.000000."}, messages));
}

TEST_F(GetGeoPos, LoggingOffChangesNothingButTheLogFile) {
    server.ServeBody(kTarget, "Latitude: 51.5\nLongitude: -0.12\n");
    QStringList logged[2];
    // The value doubles as the index into logged, so it has to stay 0 or 1.
    for (Bool32 enableLog : {1, 0}) {
        settings.SetEnableLog(enableLog);
        messages.clear();
        // The file left by the round with logging on would otherwise make the existence check fail
        // in the round with it off.
        QFile::remove(LogPath());
        Lookup();
        EXPECT_EQ(longitude, -0.12f);
        EXPECT_EQ(latitude, 51.5f);
        EXPECT_EQ(QFileInfo::exists(LogPath()), enableLog == 1);
        if (enableLog == 1) {
            EXPECT_TRUE(MessagesMatch(messages, LogFileMessages()));
        }
        logged[enableLog] = messages;
    }
    // The observer must receive the same messages whether or not they are written to the file.
    EXPECT_EQ(logged[0], logged[1]);
}

} // namespace
