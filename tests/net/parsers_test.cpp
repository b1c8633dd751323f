/*
 * Checks the functions that interpret network answers, without any network: splitting a list of
 * addresses and picking one, the random sequence, and reading a position and judging it. Input
 * bytes become text through fromLatin1, one character a byte, so any byte value can be tested.
 * Tables hold the chosen cases, and loops over generated texts and numbers check rules that must
 * hold for other input too. The random generator keeps its state between calls, so its test seeds
 * it before expecting particular numbers.
 */
#include "net/clouds_list.h"
#include "net/geo_answer.h"
#include "net/runtime_random.h"

#include "support/qt_printers.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// --- The server list ---

struct ListCase {
    const char* name;
    QByteArray text;
    QStringList urls;
};

// A "#" marks a comment only as the first character of a line, and nothing is trimmed, so " # x"
// counts as an address.
TEST(CloudsList, SplitsAtEveryLineEndAndSkipsCommentsAndBlankLines) {
    const QStringList two = {"http://a/1.jpg", "http://b/2.jpg"};
    // Since blank lines are dropped, it makes no difference whether CR LF counts as one line end
    // or as two.
    const ListCase cases[] = {
        {"CR LF", "http://a/1.jpg\r\nhttp://b/2.jpg\r\n", two},
        {"LF", "http://a/1.jpg\nhttp://b/2.jpg\n", two},
        {"bare CR", "http://a/1.jpg\rhttp://b/2.jpg", two},
        {"no final line end", "http://a/1.jpg\nhttp://b/2.jpg", two},
        {"blank lines and comments",
         "\r\n# mirrors\r\n\r\nhttp://a/1.jpg\r\n#http://old/x.jpg\n\n\nhttp://b/2.jpg\n#", two},
        {"comments only", "# one\r\n\r\n#two\n#\n", {}},
        {"empty", "", {}},
        {"only line ends", "\r\n\n\r\r", {}},
        {"no trimming",
         " http://a/1.jpg \n\thttp://b/2.jpg",
         {" http://a/1.jpg ", "\thttp://b/2.jpg"}},
        {"a # later in the line is no comment",
         " # x\nhttp://a/1.jpg#frag",
         {" # x", "http://a/1.jpg#frag"}},
        {"file order and repeats kept",
         "http://b/2.jpg\nhttp://a/1.jpg\nhttp://b/2.jpg",
         {"http://b/2.jpg", "http://a/1.jpg", "http://b/2.jpg"}},
        {"bytes are characters",
         "http://a/\xE9t\xE9.jpg",
         {QString::fromLatin1("http://a/\xE9t\xE9.jpg")}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(net::ParseCloudsList(QString::fromLatin1(c.text)), c.urls);
    }
}

TEST(CloudsList, AWebAddressIsAbsoluteHttpOrHttpsWithAHost) {
    const struct {
        QStringList urls;
        bool listsOne;
    } cases[] = {
        {{}, false},
        {{"<html><body>Not Found</body></html>"}, false},
        {{"ftp://127.0.0.1/a.jpg", "file:///tmp/a.jpg", "/clouds.jpg", "http:///a.jpg"}, false},
        {{"<html>", "https://example.org/clouds.jpg"}, true},
        {{QString::fromLatin1("http://a/\xE9t\xE9.jpg")}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::ListsWebAddress(c.urls), c.listsOne) << c.urls.join(' ').toStdString();
}

// The generated texts consist largely of line ends, comment marks and blanks, so the awkward
// combinations come up often.
TEST(CloudsList, AnyTextGivesNonEmptyAddressesWithoutLineEndsOrCommentMarks) {
    QRandomGenerator generator(20240601); // a fixed seed: the same texts every run
    const char alphabet[] = "#\r\n h:/.x\xff";
    for (int round = 0; round < 2000; ++round) {
        QByteArray text;
        // The bound is exclusive: lengths run from 0, the empty text, to 39.
        const int length = int(generator.bounded(40));
        for (int i = 0; i < length; ++i)
            text += alphabet[generator.bounded(int(sizeof alphabet - 1))];
        const QString decoded = QString::fromLatin1(text);
        // Adds up the lengths of all addresses. Together they cannot exceed the text they were cut
        // from, so a piece returned twice can show up here.
        qsizetype characters = 0;
        for (const QString& url : net::ParseCloudsList(decoded)) {
            ASSERT_FALSE(url.isEmpty()) << text.toStdString();
            ASSERT_NE(url[0], u'#');
            ASSERT_FALSE(url.contains(u'\r') || url.contains(u'\n'));
            // Each address must appear in the text unchanged, which rules out trimming or joining
            // of lines.
            ASSERT_TRUE(decoded.contains(url));
            characters += url.size();
        }
        ASSERT_LE(characters, decoded.size());
    }
}

// The index is count * random / 32768, rounded down. With 3 entries, 10922 gives 32766 / 32768, so
// 0, and 10923 gives 32769 / 32768, so 1. As random stays below 32768, the index stays below
// count.
TEST(CloudsList, PicksAnEntryByTheRuntimeRandomNumber) {
    struct Case {
        qsizetype count;
        int random;
        qsizetype index;
    };
    // For 65538 entries the product is 2147483646, one below the largest signed 32-bit value. For
    // 100000 it is 3276700000, which would overflow there and give a wrong or negative index.
    const Case cases[] = {
        {1, 0, 0},
        {1, 32767, 0},
        {2, 16383, 0},
        {2, 16384, 1},
        {3, 10922, 0},
        {3, 10923, 1},
        {3, 32767, 2},
        {10, 32767, 9},
        {65538, 32767, 65535},  // the largest list whose product still fits 32 bits
        {100000, 32767, 99996}, // the product needs more than 32 bits
        {500000, 32767, 499984},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, random " << c.random);
        EXPECT_EQ(net::PickCloudIndex(c.count, c.random), c.index);
    }
    // Steps of 97 sample the whole range of random numbers at a few hundred points for each count,
    // instead of trying all 32768.
    for (qsizetype count : {1, 2, 3, 7, 1000, 500000})
        for (int random = 0; random <= net::kRuntimeRandomMax; random += 97)
            ASSERT_LT(net::PickCloudIndex(count, random), count);
}

TEST(RuntimeRandom, RepeatsTheWindowsRuntimeSequence) {
    // The expected numbers hold only from a fresh seed, as earlier calls in the same process move
    // the sequence on.
    net::SeedRuntimeRandom(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int value : expected)
        EXPECT_EQ(net::RuntimeRandom(), value);
    // Reseeding restarts the sequence; every number lies in 0...32767.
    net::SeedRuntimeRandom(1);
    EXPECT_EQ(net::RuntimeRandom(), 41);
    // The largest 32-bit seed, followed by many steps, checks that wrapping arithmetic never
    // yields a negative number.
    net::SeedRuntimeRandom(0xFFFFFFFFu);
    for (int i = 0; i < 10000; ++i) {
        const int value = net::RuntimeRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, net::kRuntimeRandomMax);
    }
}

// --- The geolocation answer ---

struct GeoCase {
    const char* name;
    QByteArray text;
    float longitude;
    float latitude;
};

// One character after the marker's colon is skipped unread, whatever it is: "Longitude:-0.12"
// loses its minus sign and gives 0.12. A longitude may end with the text, but a latitude needs a
// line feed after it.
TEST(GeoAnswer, ReadsTheCoordinatesAfterTheirMarkers) {
    // A missing marker, an unreadable number and a true 0 all give 0, so the caller cannot tell
    // them apart. A number ends at its line feed: "Latitude:" directly before one gives 0, not the
    // 5 on the next line.
    const GeoCase cases[] = {
        {"the usual answer", "Latitude: 51.5\nLongitude: -0.12\n", -0.12f, 51.5f},
        {"among other lines",
         "Country: UK\nCity: London\nLatitude: 51.5\nLongitude: -0.12\nIP: 1.2.3.4\n", -0.12f,
         51.5f},
        {"CR LF line ends", "Latitude: 51.5\r\nLongitude: -0.12\r\n", -0.12f, 51.5f},
        {"no space after the latitude marker loses a digit", "Latitude:51.5\nLongitude: -0.12\n",
         -0.12f, 1.5f},
        {"no space after the longitude marker loses the sign", "Latitude: 51.5\nLongitude:-0.12\n",
         0.12f, 51.5f},
        {"latitude last without a line feed", "Longitude: -0.12\nLatitude: 51.5", -0.12f, 0.0f},
        {"longitude last without a line feed", "Latitude: -33.87\nLongitude: 151.21", 151.21f,
         -33.87f},
        {"the longitude ends at the line feed", "Longitude: -0.12\nmore: 7\n", -0.12f, 0.0f},
        {"the first marker counts", "Latitude: 1\nLatitude: 2\nLongitude: 3\nLongitude: 4", 3.0f,
         1.0f},
        {"no markers", "Unknown location\n", 0.0f, 0.0f},
        {"empty", "", 0.0f, 0.0f},
        {"markers are case sensitive", "latitude: 51.5\nlongitude: -0.12\n", 0.0f, 0.0f},
        {"not numbers", "Latitude: (Unknown)\nLongitude: (Unknown)\n", 0.0f, 0.0f},
        {"number with text after it", "Latitude: 12.5 N\nLongitude: 3.25E\n", 3.25f, 12.5f},
        {"exponent and plus sign", "Latitude: +5e1\nLongitude: -1.5e-1\n", -0.15f, 50.0f},
        {"extra blanks before the number", "Latitude:    7\nLongitude: \t8\n", 8.0f, 7.0f},
        {"marker right before the line feed", "Latitude:\n5\nLongitude:", 0.0f, 0.0f},
        {"marker and one character only", "Latitude: \nLongitude: ", 0.0f, 0.0f},
        {"the equator reads as unknown", "Latitude: 0.0\nLongitude: 0.0\n", 0.0f, 0.0f},
    };
    for (const GeoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const net::GeoPosition position = net::ParseGeoAnswer(QString::fromLatin1(c.text));
        EXPECT_EQ(position.longitude, c.longitude);
        EXPECT_EQ(position.latitude, c.latitude);
    }
}

// The ranges are -90 to 90 and -180 to 180, limits included. ParseGeoAnswer() hands back positions
// outside them as read; rejecting them is left to IsOnTheEarth().
TEST(GeoAnswer, OnlyAPositionOnTheEarthCounts) {
    const struct {
        const char* text;
        bool onTheEarth;
    } cases[] = {
        {"Latitude: 51.5\nLongitude: -0.12\n", true},  {"Latitude: 90\nLongitude: -180\n", true},
        {"Latitude: -90\nLongitude: 180\n", true},     {"Latitude: 95\nLongitude: 10\n", false},
        {"Latitude: -90.001\nLongitude: 10\n", false}, {"Latitude: 10\nLongitude: 180.5\n", false},
        {"Latitude: 10\nLongitude: -1e38\n", false},   {"Latitude: 1e38\nLongitude: 10\n", false},
        {"Latitude: 1e300\nLongitude: 10\n", false}, // infinite in single precision
        {"Latitude: -1e999\nLongitude: 10\n", false},
    };
    // The texts go through the parser first, so the infinities tested are the ones its own
    // conversion produces.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(net::IsOnTheEarth(net::ParseGeoAnswer(QString::fromLatin1(c.text))),
                  c.onTheEarth);
    }
}

} // namespace
