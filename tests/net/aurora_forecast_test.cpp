/*
 * Tests the aurora forecast twice over: the parser alone on byte arrays, and the fetch that
 * downloads an answer from a local test server into a cache file. One table of bad answers feeds
 * both parts, so an answer the parser must refuse is also shown to leave the cached forecast as it
 * was. The fetch tests judge a call by the bytes of the cache, its modification time and the
 * messages the fixture collected.
 */
#include "net/aurora_forecast.h"
#include "net/get_aurora.h"

#include "net_fixture.h"
#include "settings/file_locations.h"
#include "support/aurora_json.h"

#include <QFile>
#include <QFileInfo>

#include <ctime>
#include <sys/time.h>

using nettest::MessagesMatch;
using testsupport::AuroraBandJson;
using testsupport::AuroraJson;
using testsupport::HttpTestServer;
using testsupport::ReadFile;

namespace {

// HostileAnswers() looks for this moment in the JSON by its literal text, so the two must be
// changed together.
const QDateTime kObserved = QDateTime::fromString("2026-03-20T22:05:00Z", Qt::ISODate);

// Replaces the first occurrence of `from` in the forecast by `to`.
QByteArray Edited(QByteArray json, const QByteArray& from, const QByteArray& to) {
    // The edits depend on the exact spelling and spacing of the generated JSON. A text that is not
    // found has to fail here, where it is named, and not later as a puzzling result.
    const qsizetype at = json.indexOf(from);
    EXPECT_GE(at, 0) << from.toStdString();
    return json.replace(at, from.size(), to);
}

struct Hostile {
    const char* what;
    QByteArray body;
};

// Answers that are not the forecast, each as a server could send it.
std::vector<Hostile> HostileAnswers() {
    // The edits below need certain points in this grid: 0, 60 must have the probability 80, and
    // the two southernmost points of longitude 0 must have 0.
    const QByteArray good = AuroraBandJson(kObserved);
    // Several entries stay well-formed JSON so that one rule alone can refuse them. Dropping "[0,
    // -90, 0], " takes its comma along; turning [0, -89, 0] into a second [0, -90, 0] leaves the
    // number of points unchanged, so counting them is not enough; and spaces after the closing
    // brace are legal JSON, which leaves the size as the sole reason to refuse.
    return {
        {"an error page", "<html><body>502 Bad Gateway</body></html>"},
        {"an empty body", ""},
        {"cut off half-way", good.left(good.size() / 2)},
        {"a list, not an object", "[[0, -90, 0]]"},
        {"no observation time", Edited(good, "\"Observation Time\"", "\"Observed\"")},
        {"a moment that is none", Edited(good, "2026-03-20T22:05:00Z", "yesterday")},
        {"no grid", Edited(good, "\"coordinates\"", "\"points\"")},
        {"a point missing", Edited(good, "[0, -90, 0], ", "")},
        {"a point twice", Edited(good, "[0, -89, 0]", "[0, -90, 0]")},
        {"a probability over 100", Edited(good, "[0, 60, 80]", "[0, 60, 101]")},
        {"a negative probability", Edited(good, "[0, 60, 80]", "[0, 60, -1]")},
        {"a probability as text", Edited(good, "[0, 60, 80]", "[0, 60, \"80\"]")},
        {"a probability past any number", Edited(good, "[0, 60, 80]", "[0, 60, 1e999]")},
        {"a longitude off the grid", Edited(good, "[0, 60, 80]", "[360, 60, 80]")},
        {"a latitude off the Earth", Edited(good, "[0, -90, 0]", "[0, -91, 0]")},
        {"a longitude between grid points", Edited(good, "[0, 60, 80]", "[0.5, 60, 80]")},
        {"a point of two numbers", Edited(good, "[0, 60, 80]", "[0, 60]")},
        {"padded past the size cap", good + QByteArray(net::kAuroraForecastMaxBytes, ' ')},
    };
}

TEST(AuroraForecast, ReadsTheGridOfTheRealFormat) {
    // The values sit at the edges of the grid, where a shifted index or swapped axes would show:
    // 93 at the last longitude, 359, with 0 expected next to it at 358, and 4 along the row of
    // latitude -90.
    const QByteArray json = AuroraJson(kObserved, [](int longitude, int latitude) {
        return longitude == 359 && latitude == 67 ? 93 : (latitude == -90 ? 4 : 0);
    });
    QString why;
    const auto forecast = net::ParseAuroraForecast(json, why);
    ASSERT_TRUE(forecast) << why.toStdString();
    EXPECT_EQ(forecast->observationTime, kObserved);
    EXPECT_EQ(forecast->forecastTime, kObserved.addSecs(40 * 60));
    EXPECT_EQ(forecast->At(359, 67), 93);
    EXPECT_EQ(forecast->At(358, 67), 0);
    EXPECT_EQ(forecast->At(0, -90), 4);
    EXPECT_EQ(forecast->At(180, 0), 0);
}

TEST(AuroraForecast, RefusesEveryAnswerThatIsNotTheWholeForecast) {
    for (const Hostile& answer : HostileAnswers()) {
        QString why;
        EXPECT_FALSE(net::ParseAuroraForecast(answer.body, why)) << answer.what;
        EXPECT_FALSE(why.isEmpty()) << answer.what;
    }
}

class AuroraFetch : public nettest::NetTest {
protected:
    // The base class goes first, as the server, settings and messages come from it. The cache file
    // is not written here; a test that needs an earlier forecast writes one.
    void SetUp() override {
        NetTest::SetUp();
        cache = GetAppDataFilePath("aurora.json");
    }
    QString cache;
};

TEST_F(AuroraFetch, PutsAWholeForecastInTheCache) {
    const QByteArray json = AuroraBandJson(kObserved);
    server.ServeBody("/aurora.json", json);
    net::FetchAuroraForecast(cache, server.Url("/aurora.json"), settings);
    EXPECT_EQ(ReadFile(cache), json);
    EXPECT_TRUE(MessagesMatch(
        {"Aurora forecast: Attempting download from " + server.Url("/aurora.json") + ".",
         "Aurora forecast: Accepted from " + server.Url("/aurora.json") + "."},
        messages));
}

TEST_F(AuroraFetch, RefusesHostileAnswersAndKeepsTheCache) {
    // Half an hour older and made with 40 as its second argument, so its bytes differ from the
    // good forecast the bad answers are derived from. Saving the padded answer without its padding
    // would therefore be noticed too.
    const QByteArray kept = AuroraBandJson(kObserved.addSecs(-1800), 40);
    std::vector<Hostile> answers = HostileAnswers();
    // Larger than the HTTP layer lets through at all.
    answers.push_back({"a body past the cap", QByteArray(net::kAuroraForecastMaxBytes + 1, '[')});
    for (const Hostile& answer : answers) {
        testsupport::WriteFile(cache, kept);
        // Sets the access and modification times back by 3600 seconds. The check below for an age
        // under 60 seconds can then pass only if the fetch itself renewed the file's time,
        // although it refused the answer.
        const timeval hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimes(cache.toLocal8Bit().constData(), hourAgo), 0);
        messages.clear();
        server.ServeBody("/aurora.json", answer.body);
        net::FetchAuroraForecast(cache, server.Url("/aurora.json"), settings);
        EXPECT_EQ(ReadFile(cache), kept) << answer.what;
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().startsWith("Aurora forecast: Refused ("))
            << answer.what << ": " << messages.last().toStdString();
        // Tried now: the next attempt waits its half hour.
        EXPECT_LT(QFileInfo(cache).lastModified().secsTo(QDateTime::currentDateTimeUtc()), 60)
            << answer.what;
    }
}

TEST_F(AuroraFetch, ASilentServerOrNoServerLeavesTheCache) {
    const QByteArray kept = AuroraBandJson(kObserved);
    testsupport::WriteFile(cache, kept);
    server.Serve("/aurora.json", HttpTestServer::Route::Silent());
    net::FetchAuroraForecast(cache, server.Url("/aurora.json"), settings);
    const QString unused =
        QStringLiteral("http://127.0.0.1:%1/aurora.json").arg(HttpTestServer::UnusedPort());
    net::FetchAuroraForecast(cache, unused, settings);
    net::FetchAuroraForecast(cache, "file:///etc/passwd", settings);
    EXPECT_EQ(ReadFile(cache), kept);
    // The silent server and the unused port each log an exception; the file address is refused
    // without one. That gives two exceptions but three refusals.
    EXPECT_EQ(messages.filter("Internet Exception!").size(), 2)
        << messages.join('\n').toStdString();
    EXPECT_EQ(messages.filter("Refused (").size(), 3);
}

} // namespace
