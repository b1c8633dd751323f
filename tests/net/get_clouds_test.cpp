/*
 * Runs the download of the clouds picture against a local HTTP server: "/clouds.txt" lists
 * addresses, a listed picture is fetched into a file beside the destination, and an accepted one
 * takes the destination's place. The tests compare the logged messages, the destination's bytes
 * and the download files left over. Many expectations rest on one difference: a rejected picture
 * uses up one of three attempts, while an internet error ends the call at once. Later tests run
 * several downloads in processes of their own, and let the list in the program folder stand in for
 * the vendor's.
 */
#include "net/get_clouds.h"

#include "net/clouds_list.h"
#include "net/server_text.h"
#include "net_fixture.h"
#include "settings/file_locations.h"
#include "support/many_scans_jpeg.h"
#include "support/qt_printers.h"
#include "support/wait_until.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <functional>

using nettest::MessagesMatch;
using testsupport::HttpTestServer;
using testsupport::ReadFile;
using Route = HttpTestServer::Route;

namespace {

// A format Qt has no encoder for gives an empty array, which the test of formats checks for before
// it serves the bytes.
QByteArray Encoded(int width, int height, const char* format, QRgb fill = 0xFF808080) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Encoded once and then shared, so that what was served and what is expected at the destination
// are the same bytes in all tests.
const QByteArray& CloudsJpeg() {
    static const QByteArray bytes = Encoded(2048, 1024, "JPG");
    return bytes;
}

// The CRC-32 that PNG chunks carry, computed bit by bit from the lowest bit up. In the inner step,
// 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the constant is
// mixed in only for a set bit.
uint32_t Crc32(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // Without the cast, a char above 127 could be sign-extended where char is signed, and
        // would flip the upper 24 bits as well.
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A 1 x 1 PNG whose header claims 40000 x 40000 pixels (6.4 GB decoded).
QByteArray PngClaimingAHugePicture() {
    QByteArray bytes = Encoded(1, 1, "PNG");
    // PNG stores its numbers with the highest byte first: 40000 is 0x9C40 and becomes the bytes 00
    // 00 9C 40.
    const auto put = [&](int offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = char((value >> (8 * (3 - i))) & 0xFF);
    };
    put(16, 40000); // IHDR width
    put(20, 40000); // IHDR height
    // The checksum covers the chunk's type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored right behind them at 29. It must be computed after both sizes are written; with a
    // stale one a decoder could refuse the header as damaged before the claimed size mattered.
    put(29, Crc32(bytes.mid(12, 17)));
    return bytes;
}

// A PNG of the right size cut off half-way: its header is fine, its pixels are not all there.
QByteArray TruncatedPng() {
    QImage image(2048, 1024, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           qRgb(x * 7, y * 13, x ^ y)); // keeps the file from compressing away
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.left(bytes.size() / 2);
}

// A JPEG of the right size, in colour or in grey, cut off after a third of its bytes: its header
// is fine, the decoder fills the rest of the picture and only warns.
QByteArray TruncatedJpeg(QImage::Format format) {
    QImage image(2048, 1024, format);
    image.fill(0xFF808080);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.left(bytes.size() / 3);
}

// A GIF of a 2048 x 1024 canvas with a single pixel drawn in its bottom right corner. (Qt
// writes no GIF; and it takes a GIF's size from its pictures' far corner.)
QByteArray CloudsGif() {
    static const char gif[] = "GIF89a\x00\x08\x00\x04"                   // the canvas, 2048 x 1024
                              "\x80\x00\x00\x80\x80\x80\xff\xff\xff"     // two colours: grey, white
                              "\x2c\xff\x07\xff\x03\x01\x00\x01\x00\x00" // 1 x 1 at 2047,1023
                              "\x02\x02\x44\x01\x00"                     // its pixel, LZW-coded
                              "\x3b";                                    // the end
    // The length is given because the data contains zero bytes, at which a C string would end. The
    // 1 taken off is the terminating zero the compiler adds to the literal.
    return QByteArray(gif, sizeof gif - 1);
}

// Not an image at all. The tests compare its bytes alone, and no accepted picture can have the
// same ones.
const QByteArray kOldPicture = "the picture from three hours ago";

// Every test starts with the old picture in place, so an untouched destination can be told from
// one that was never written. Attempt() and Accepted() name "/a.jpg" and fit only tests that list
// that address.
class GetClouds : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        destination = GetAppDataFilePath("clouds.jpg");
        testsupport::WriteFile(destination, kOldPicture);
    }

    // Serves a list of the one image address `/a.jpg` and that image.
    void ServeOneImage(const Route& image, const QByteArray& lineEnd = "\r\n") {
        // The list begins with a comment line that has to be skipped. `lineEnd` closes the address
        // line alone; an empty one makes the address the end of the list, with no line break after
        // it.
        server.ServeBody("/clouds.txt", "# clouds\r\n" + server.Url("/a.jpg").toLatin1() + lineEnd);
        server.Serve("/a.jpg", image);
    }

    QString Attempt() const {
        return "VOLOGIC_GetClouds: Attempting download from " + server.Url("/a.jpg") + ".";
    }
    QString Accepted() const {
        return "VOLOGIC_GetClouds: Cloud image accepted from " + server.Url("/a.jpg") + ".";
    }
    QString ShippedListPath() const { return programFolder + "/clouds.txt"; }
    // The download files beside the destination.
    QStringList DownloadFilesLeft() const {
        // Counts hidden files and folders too, and anything ending in ".download" whatever it is
        // named after, so a leftover cannot go unnoticed because of its name.
        return QFileInfo(destination)
            .dir()
            .entryList({"*.download"}, QDir::AllEntries | QDir::Hidden);
    }
    // Stands for the three attempts of a call whose list has a single address, and in one test for
    // three calls that each succeed at once.
    static QStringList Thrice(const QStringList& attempt) { return attempt + attempt + attempt; }

    QString destination;
};

TEST_F(GetClouds, AcceptsA2048By1024PictureWhateverTheListsLineEnds) {
    for (const QByteArray lineEnd : {"\r\n", "\n", ""}) {
        SCOPED_TRACE(lineEnd.toStdString());
        // The previous round left the very picture this one expects; without the reset a call that
        // did nothing would pass the comparison.
        testsupport::WriteFile(destination, kOldPicture);
        messages.clear();
        ServeOneImage(Route::Body(CloudsJpeg()), lineEnd);

        VOLOGIC_GetClouds(destination, settings);

        EXPECT_TRUE(MessagesMatch({Attempt(), Accepted()}, messages));
        EXPECT_EQ(ReadFile(destination), CloudsJpeg());
        EXPECT_EQ(DownloadFilesLeft(), QStringList());
    }
    EXPECT_EQ(server.RequestCount("/clouds.txt"), 3);
    EXPECT_EQ(server.RequestCount("/a.jpg"), 3);
    // The collected messages are cleared in every round, but the log file goes on growing, so it
    // holds the lines of all three calls.
    EXPECT_TRUE(MessagesMatch(Thrice({Attempt(), Accepted()}), LogFileMessages()));
}

TEST_F(GetClouds, FollowsARedirectToThePicture) {
    ServeOneImage(Route::RedirectTo("/b.jpg"));
    server.ServeBody("/b.jpg", CloudsJpeg());
    VOLOGIC_GetClouds(destination, settings);
    EXPECT_EQ(ReadFile(destination), CloudsJpeg());
}

TEST_F(GetClouds, AListWithoutAddressesAsksForNoImage) {
    const QByteArray lists[] = {"# no servers today\r\n\r\n#http://old/x.jpg\n", "", "\r\n\r\n"};
    for (const QByteArray& list : lists) {
        SCOPED_TRACE(list.toStdString());
        messages.clear();
        server.ServeBody("/clouds.txt", list);
        VOLOGIC_GetClouds(destination, settings);
        // The star at the end of an expected message leaves the rest open, here the reason why the
        // list could not be read. The second line appears because a vendor's list without
        // addresses makes the call turn to the shipped list, which this test has not written.
        EXPECT_TRUE(
            MessagesMatch({"VOLOGIC_GetClouds: No cloud servers retrieved from vantrelweb.",
                           "VOLOGIC_GetClouds: Can't read the shipped list of cloud servers " +
                               ShippedListPath() + ": *"},
                          messages));
    }
    // One request per list and none for a picture: three calls, three requests.
    EXPECT_EQ(server.Requests().size(), std::size(lists));
    EXPECT_EQ(ReadFile(destination), kOldPicture);
}

struct RejectedCase {
    const char* name;
    Route image;
    QStringList rejection; // logged after each attempt's first line
};

TEST_F(GetClouds, ThreeAttemptsAtPicturesItRejectsLeaveTheOldOne) {
    const QByteArray small = Encoded(1024, 512, "JPG");
    const QByteArray wide = Encoded(2048, 512, "PNG");
    const QByteArray huge = PngClaimingAHugePicture();
    const QByteArray truncated = TruncatedPng();
    const QByteArray truncatedJpeg = TruncatedJpeg(QImage::Format_RGB32);
    const QByteArray truncatedGreyJpeg = TruncatedJpeg(QImage::Format_Grayscale8);
    const QByteArray manyScans = testsupport::ManyScansJpeg(QSize(2048, 1024), 20000);
    // Width and height are judged separately: 1024 x 512 fails on both and logs two lines, 2048 x
    // 512 fails on the height alone. The picture claiming 40000 x 40000 is expected to fail on its
    // size and not on loading, so the size has to be taken from the header before any pixels are
    // decoded.
    const RejectedCase cases[] = {
        {"1024 x 512",
         Route::Body(small),
         {"Cloud image rejected - not 2048 wide.", "Cloud image rejected - not 1024 high."}},
        {"2048 x 512", Route::Body(wide), {"Cloud image rejected - not 1024 high."}},
        {"a header claiming 40000 x 40000",
         Route::Body(huge),
         {"Cloud image rejected - not 2048 wide.", "Cloud image rejected - not 1024 high."}},
        {"an error page",
         Route::Body(HttpTestServer::NotFoundPage(), 404),
         {"Cloud image rejected - can't load."}},
        {"the right header, half the pixels",
         Route::Body(truncated),
         {"Cloud image rejected - can't load."}},
        {"a JPEG cut off", Route::Body(truncatedJpeg), {"Cloud image rejected - can't load."}},
        {"a greyscale JPEG cut off",
         Route::Body(truncatedGreyJpeg),
         {"Cloud image rejected - can't load."}},
        {"an empty answer", Route::Body(""), {"Cloud image rejected - can't open web connection."}},
        // Whole and of the right size, but with 20,000 scans: refused after a few hundred.
        {"a JPEG of 20,000 scans", Route::Body(manyScans), {"Cloud image rejected - can't load."}},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        ServeOneImage(c.image);

        VOLOGIC_GetClouds(destination, settings);

        // The first line and the rejection repeat together. For 1024 x 512 that is 3 x (1 + 2) = 9
        // messages, for a picture that can't be loaded 3 x (1 + 1) = 6.
        EXPECT_TRUE(MessagesMatch(Thrice(QStringList{Attempt()} + c.rejection), messages));
        EXPECT_EQ(ReadFile(destination), kOldPicture);
        EXPECT_EQ(DownloadFilesLeft(), QStringList());
    }
}

TEST_F(GetClouds, TakesOnlyJpegPngBmpAndGifToldByTheirContent) {
    struct FormatCase {
        const char* name;
        QByteArray picture; // 2048 x 1024, always served as "/a.jpg"
        bool accepted;
    };
    const FormatCase cases[] = {
        {"PNG", Encoded(2048, 1024, "PNG"), true},
        {"BMP", Encoded(2048, 1024, "BMP"), true},
        {"GIF", CloudsGif(), true},
        {"PGM", Encoded(2048, 1024, "PGM"), false},
        {"TIFF", Encoded(2048, 1024, "TIFF"), false},
        {"WebP", Encoded(2048, 1024, "WEBP"), false},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // TIFF and WebP depend on Qt plugins that may not be installed. An empty body would be
        // rejected with a different message, so the test stops here, where the real cause can be
        // named.
        ASSERT_FALSE(c.picture.isEmpty()) << "no encoder for the format";
        testsupport::WriteFile(destination, kOldPicture);
        messages.clear();
        ServeOneImage(Route::Body(c.picture));

        VOLOGIC_GetClouds(destination, settings);

        if (c.accepted) {
            EXPECT_TRUE(MessagesMatch({Attempt(), Accepted()}, messages));
            // The answer is stored byte for byte and not converted, so a PNG or GIF stays what it
            // is under the name "clouds.jpg".
            EXPECT_EQ(ReadFile(destination), c.picture);
        } else {
            EXPECT_TRUE(
                MessagesMatch(Thrice({Attempt(), "Cloud image rejected - can't load."}), messages));
            EXPECT_EQ(ReadFile(destination), kOldPicture);
        }
        EXPECT_EQ(DownloadFilesLeft(), QStringList());
    }
}

TEST_F(GetClouds, AnAddressBeyondAsciiIsLoggedAndAskedForAsUtf8) {
    server.ServeBody("/clouds.txt", server.Url("/M\xc3\xbcnchen.jpg").toLatin1() + "\n");
    // The request escapes the UTF-8 bytes of the path, in either case of hex digits.
    for (const QByteArray target : {"/M%c3%bcnchen.jpg", "/M%C3%BCnchen.jpg"})
        server.ServeBody(target, CloudsJpeg());
    VOLOGIC_GetClouds(destination, settings);
    // The log is expected to show the address in readable form, although the request for it is
    // sent with escapes.
    const QString address = server.Base() + "/München.jpg";
    EXPECT_TRUE(MessagesMatch({"VOLOGIC_GetClouds: Attempting download from " + address + ".",
                               "VOLOGIC_GetClouds: Cloud image accepted from " + address + "."},
                              LogFileMessages()));
    EXPECT_EQ(ReadFile(destination), CloudsJpeg());
}

TEST_F(GetClouds, AnAddressThatIsNotHttpFailsItsAttemptsSilently) {
    // Beside a web address, so that the list counts as listing pictures.
    server.ServeBody("/small.jpg", Encoded(1024, 512, "JPG"));
    server.ServeBody("/clouds.txt", "ftp://127.0.0.1/a.jpg\n" + server.Url("/small.jpg").toUtf8());
    VOLOGIC_GetClouds(destination, settings);
    // The number of messages depends on which address the attempts take: an attempt at the ftp
    // address logs its first line and nothing more, one at the small picture adds two rejections.
    // A call can thus log from 3 to 9 messages, so the attempts are counted and the other lines
    // only checked for their kind.
    int attempts = 0;
    for (const QString& message : messages) {
        attempts += message.startsWith("VOLOGIC_GetClouds: Attempting download from ");
        EXPECT_TRUE(message.startsWith("VOLOGIC_GetClouds: Attempting download from ") ||
                    message.startsWith("Cloud image rejected - not "))
            << message.toStdString();
    }
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(ReadFile(destination), kOldPicture);
}

TEST_F(GetClouds, AnInternetErrorEndsTheWholeCall) {
    struct Case {
        const char* name;
        Route image;
        const char* reason;
    };
    // The limit of 33554432 bytes is 32 MiB. It has to hold for bytes that keep arriving, as with
    // the endless picture, and for the announced length alone: the answer claiming 1 GiB sends
    // just three bytes.
    const Case cases[] = {
        {"accepted and never answered", Route::Silent(), "too slow"},
        {"an endless picture", Route::Endless(), "larger than 33554432 bytes"},
        {"a picture claiming 1 GiB", Route::Claiming(qint64(1) << 30, "abc"),
         "larger than 33554432 bytes"},
        {"a redirect loop", Route::RedirectTo("/a.jpg"), "redirect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        ServeOneImage(c.image);
        VOLOGIC_GetClouds(destination, settings);
        // Each case expects a single attempt line, since nothing is tried after an internet error.
        // A mismatch must stop the test, because the third message is read by its index next.
        ASSERT_TRUE(MessagesMatch(
            {Attempt(), "VOLOGIC_GetClouds: Internet Exception!", "VOLOGIC_GetClouds: *"},
            messages));
        EXPECT_TRUE(messages[2].contains(c.reason, Qt::CaseInsensitive))
            << messages[2].toStdString();
        EXPECT_EQ(ReadFile(destination), kOldPicture);
    }
}

// A list or a picture of 100 bytes, one every 200 ms: never slow enough to stall, twenty
// seconds in all, against a deadline of one second.
TEST_F(GetClouds, AListOrAPictureStillComingAtTheDeadlineIsAnInternetError) {
    platform::SetHttpTimeouts(
        {std::chrono::milliseconds(1000), std::chrono::seconds(10), std::chrono::seconds(1)});
    const Route trickled = Route::Trickling(QByteArray(100, 'x'), std::chrono::milliseconds(200));
    const QStringList exception = {"VOLOGIC_GetClouds: Internet Exception!",
                                   "VOLOGIC_GetClouds: *"};
    struct Case {
        const char* name;
        bool listTrickled;
        QStringList logged;
    };
    // A failed list still leads on to the shipped list, whose absence adds a third line. A failed
    // picture ends the call without looking at that list.
    const Case cases[] = {
        {"the list", true,
         exception + QStringList{"VOLOGIC_GetClouds: Can't read the shipped list of cloud "
                                 "servers " +
                                 ShippedListPath() + ": *"}},
        {"the picture", false, QStringList{Attempt()} + exception},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        ServeOneImage(trickled);
        // Must come after ServeOneImage(), which has just put a good list at the same path.
        if (c.listTrickled)
            server.Serve("/clouds.txt", trickled);
        const auto start = std::chrono::steady_clock::now();
        VOLOGIC_GetClouds(destination, settings);
        // The whole body would take 100 x 200 ms = 20 seconds, so a download that waited for its
        // end would exceed these 15.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
        ASSERT_TRUE(MessagesMatch(c.logged, messages));
        // The reason follows the exception line: at index 1 when the list fails, at index 2 when
        // the attempt line comes first.
        const QString reason = messages[c.listTrickled ? 1 : 2];
        EXPECT_TRUE(reason.contains("timed out")) << reason.toStdString();
        EXPECT_EQ(ReadFile(destination), kOldPicture);
    }
}

TEST_F(GetClouds, AServerListThatCannotBeFetchedIsAnInternetError) {
    // The same lines are expected however the list fails: the exception, its reason, then the
    // shipped list that can't be read either. No attempt line appears, as no address was ever
    // obtained.
    const QStringList logged = {"VOLOGIC_GetClouds: Internet Exception!", "VOLOGIC_GetClouds: *",
                                "VOLOGIC_GetClouds: Can't read the shipped list of cloud servers " +
                                    ShippedListPath() + ": *"};
    struct Case {
        const char* name;
        Route list;
    };
    const Case cases[] = {
        {"never answered", Route::Silent()},
        {"endless", Route::Endless()},
        {"a redirect loop", Route::RedirectTo("/clouds.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        server.Serve("/clouds.txt", c.list);
        VOLOGIC_GetClouds(destination, settings);
        EXPECT_TRUE(MessagesMatch(logged, messages));
    }
    // Nobody listening.
    messages.clear();
    // This turns the fixture away from the test server for the rest of the test, so it has to come
    // after the cases that are served from there.
    PointAt(QStringLiteral("http://127.0.0.1:%1").arg(HttpTestServer::UnusedPort()));
    VOLOGIC_GetClouds(destination, settings);
    EXPECT_TRUE(MessagesMatch(logged, messages));
    EXPECT_EQ(ReadFile(destination), kOldPicture);
    EXPECT_EQ(DownloadFilesLeft(), QStringList());
}

TEST_F(GetClouds, ADownloadFileThatCannotBeMadeEndsEachAttempt) {
    // A destination in a "folder" that is a file: nothing can be made beside it (even by root).
    const QString notAFolder = QFileInfo(destination).path() + "/not-a-folder";
    testsupport::WriteFile(notAFolder, "a file");
    // From here on the destination's folder is an ordinary file, which is why the test checks that
    // file's content and not the files beside the destination.
    destination = notAFolder + "/clouds.jpg";
    ServeOneImage(Route::Body(CloudsJpeg()));
    VOLOGIC_GetClouds(destination, settings);
    // A download file that can't be created counts as a rejection and not as an internet error, so
    // all three attempts are made and logged.
    EXPECT_TRUE(MessagesMatch(Thrice({Attempt(), "Cloud image rejected - can't write the download "
                                                 "file: cannot create a file beside " +
                                                     destination + ": *"}),
                              messages));
    EXPECT_EQ(ReadFile(notAFolder), "a file");
}

// However a download ends, its file goes with it; the destination stays as it was.
TEST_F(GetClouds, NoDownloadFileOutlivesAFailedDownload) {
    const QByteArray picture = CloudsJpeg();
    // The cases end in different ways: a rejection comes after three attempts, an internet error
    // after one. The cut-off picture announces twice its real length and sends half of its bytes,
    // so the answer stops far short of what was promised.
    const struct {
        const char* name;
        Route image;
        QString ending; // the last message logged
    } cases[] = {
        {"a server's error page", Route::Body(HttpTestServer::NotFoundPage(), 500),
         "Cloud image rejected - can't load."},
        {"a picture larger than the cap", Route::Endless(),
         "VOLOGIC_GetClouds: the answer is larger than 33554432 bytes*"},
        {"a picture cut off", Route::Claiming(2 * picture.size(), picture.left(picture.size() / 2)),
         "VOLOGIC_GetClouds: *"},
        {"not a picture", Route::Body("GIF89a, or so it says"),
         "Cloud image rejected - can't load."},
        {"a picture of the wrong size", Route::Body(Encoded(1024, 512, "PNG")),
         "Cloud image rejected - not 1024 high."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        ServeOneImage(c.image);
        VOLOGIC_GetClouds(destination, settings);
        ASSERT_FALSE(messages.isEmpty());
        // Only the last message is compared, because the number of lines before it differs from
        // case to case.
        EXPECT_TRUE(MessagesMatch({c.ending}, {messages.last()}));
        EXPECT_EQ(ReadFile(destination), kOldPicture);
        EXPECT_EQ(DownloadFilesLeft(), QStringList());
    }
}

// A process killed while it downloaded leaves its file; the next download removes it once it
// is older than any download lasts, and leaves the files of downloads that may still run.
TEST_F(GetClouds, ADownloadFileLeftAnHourAgoIsRemovedByTheNextDownload) {
    const QString dir = QFileInfo(destination).path();
    // The three names tell apart the two conditions for removal. The first has the destination's
    // name and is old; the second has the name but was written just now; the third is just as old
    // but belongs to another file. Only the first may go.
    const QString abandoned = dir + "/clouds.jpg.Ab12Cd.download";
    const QString running = dir + "/clouds.jpg.Ef34Gh.download";
    const QString someoneElses = dir + "/notes.txt.Ij56Kl.download";
    for (const QString& path : {abandoned, running, someoneElses})
        testsupport::WriteFile(path, "half a picture");
    const QDateTime twoHoursAgo = QDateTime::currentDateTimeUtc().addSecs(-2 * 60 * 60);
    for (const QString& path : {abandoned, someoneElses}) {
        QFile file(path);
        // Setting a file's time needs it open, and ReadWrite opens it without emptying it.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
    }
    ServeOneImage(Route::Body(CloudsJpeg()));
    VOLOGIC_GetClouds(destination, settings);
    EXPECT_EQ(ReadFile(destination), CloudsJpeg());
    EXPECT_FALSE(QFile::exists(abandoned));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_TRUE(QFile::exists(someoneElses));
}

// Starts clouds_tool with `vendor` as the vendor's web server, in this test's home.
std::unique_ptr<QProcess> StartCloudsTool(const HttpTestServer& vendor) {
    auto process = std::make_unique<QProcess>();
    // The tool inherits the test's whole environment, so it works out the same data folder and
    // destination as the fixture. The vendor's address is the one thing replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VANTREL_ORBILUNE_VENDOR_URL", vendor.Base());
    process->setProcessEnvironment(env);
    // Error output joins the logged messages, so a failing check can show both in one text.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(CLOUDS_TOOL_PATH), QStringList());
    return process;
}

// What a finished clouds_tool printed; empty, with a failure, when it did not finish well.
QString FinishedOutput(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    return QString::fromUtf8(process.readAll());
}

// Processes fetching the clouds picture at once each put theirs in place, one while another is
// still writing its download.
TEST_F(GetClouds, DownloadsRunningAtOnceInProcessesOfTheirOwnAllSucceed) {
    // A vendor's server for each process, listing a picture of a grey of its own.
    std::vector<std::unique_ptr<HttpTestServer>> servers;
    std::vector<QByteArray> pictures;
    for (int i = 0; i < 3; ++i) {
        servers.push_back(std::make_unique<HttpTestServer>());
        // The fills are 60, 60, 60, then 120, 120, 60, then 180, 180, 60. The three files
        // therefore differ, and the bytes at the destination tell whose picture was put there
        // last.
        pictures.push_back(Encoded(2048, 1024, "JPG", qRgb(60 * (i + 1), 60 * (i + 1), 60)));
        servers[i]->ServeBody("/clouds.txt", servers[i]->Url("/a.jpg").toLatin1() + "\n");
        servers[i]->Serve("/a.jpg",
                          i == 0 ? Route::HeldMidwayBody(pictures[i]) : Route::Body(pictures[i]));
    }
    // The first stops half-way through its picture until released.
    const std::unique_ptr<QProcess> first = StartCloudsTool(*servers[0]);
    // Looks at any download file beside the destination. That is enough at this point, because the
    // first process is the only one running yet.
    const auto halfWritten = [&] {
        for (const QString& name : DownloadFilesLeft()) {
            if (QFileInfo(QFileInfo(destination).dir().filePath(name)).size() >=
                pictures[0].size() / 2)
                return true;
        }
        return false;
    };
    // Waiting also ends when the tool has stopped, so that one which failed early does not use up
    // the whole time limit. The check is then made once more to tell the two outcomes apart, with
    // the tool's output as the explanation.
    testsupport::WaitUntil([&] { return halfWritten() || first->state() == QProcess::NotRunning; },
                           30);
    ASSERT_TRUE(halfWritten()) << first->readAll().toStdString();

    // Meanwhile two more fetch theirs whole, at once.
    std::vector<std::unique_ptr<QProcess>> others;
    // Both are started before either is waited for, so that they overlap with each other as well
    // as with the first. Server i belongs to others[i - 1], since the first process is kept apart.
    for (int i = 1; i < 3; ++i)
        others.push_back(StartCloudsTool(*servers[i]));
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString output = FinishedOutput(*others[i - 1]);
        EXPECT_TRUE(output.contains("VOLOGIC_GetClouds: Cloud image accepted from " +
                                    servers[i]->Url("/a.jpg")))
            << output.toStdString();
    }
    // Released only after the others have finished, which makes the first process the last to put
    // its picture in place; the check for pictures[0] below depends on this order. It also shows
    // that the others left the unfinished download of the first alone.
    servers[0]->Release();
    const QString output = FinishedOutput(*first);
    EXPECT_TRUE(output.contains("VOLOGIC_GetClouds: Cloud image accepted from " +
                                servers[0]->Url("/a.jpg")))
        << output.toStdString();

    // The last one put in place is there, whole.
    EXPECT_EQ(ReadFile(destination), pictures[0]);
    EXPECT_EQ(QImage(destination).size(), QSize(2048, 1024));
    EXPECT_EQ(DownloadFilesLeft(), QStringList());
}

TEST_F(GetClouds, ADestinationThatCannotBeReplacedStaysAndTheDownloadGoes) {
    // The old picture has to go first, as no folder can be made where a file of that name exists.
    QFile::remove(destination);
    ASSERT_TRUE(QDir().mkpath(destination + "/occupied")); // a folder with something in it
    ServeOneImage(Route::Body(CloudsJpeg()));
    VOLOGIC_GetClouds(destination, settings);
    // The picture itself was good, so no rejection is logged and no further attempt made; and as
    // it never reached its place, no acceptance is logged either.
    EXPECT_TRUE(MessagesMatch({Attempt()}, messages));
    EXPECT_TRUE(QFileInfo(destination + "/occupied").isDir());
    EXPECT_EQ(DownloadFilesLeft(), QStringList());
}

TEST_F(GetClouds, LoggingOffChangesNothingButTheLogFile) {
    const QByteArray small = Encoded(1024, 512, "JPG");
    struct Run {
        QStringList messages;
        QByteArray destination;
    };
    std::vector<Run> runs;
    for (Bool32 enableLog : {1, 0}) {
        SCOPED_TRACE(enableLog);
        settings.SetEnableLog(enableLog);
        // Starts each run without a log file, so that its existence afterwards, and its lines, say
        // something about this run alone.
        QFile::remove(LogPath());
        Run run;
        // One picture for each way a call can end: rejected, accepted, and an internet error. With
        // the destination reset before each, the collected bytes are the old picture, the new one,
        // and the old one again.
        for (const Route& image :
             {Route::Body(small), Route::Body(CloudsJpeg()), Route::Silent()}) {
            testsupport::WriteFile(destination, kOldPicture);
            messages.clear();
            ServeOneImage(image);
            VOLOGIC_GetClouds(destination, settings);
            run.messages += messages;
            run.destination += ReadFile(destination);
        }
        EXPECT_EQ(QFileInfo::exists(LogPath()), enableLog == 1);
        if (enableLog == 1) {
            EXPECT_TRUE(MessagesMatch(run.messages, LogFileMessages()));
        }
        runs.push_back(run);
    }
    // The first run had the log on and the second had it off. Messages still reach the observer in
    // both, so the two lists must be equal.
    EXPECT_EQ(runs[0].messages, runs[1].messages);
    EXPECT_EQ(runs[0].destination, runs[1].destination);
}

// --- The list that ships in the program folder ---

QByteArray ShippedListText() {
    return ReadFile(QStringLiteral(VO_SOURCE_DATA_DIR "/clouds.txt"));
}

TEST(ShippedCloudsList, ListsOnlyAbsoluteHttpsAddresses) {
    const QByteArray text = ShippedListText();
    // Uses the program's own decoding and parsing, so the addresses checked are the ones a
    // download would be given, comments and blank lines left out.
    const QStringList urls = net::ParseCloudsList(net::DecodeServerText(text));
    ASSERT_FALSE(urls.isEmpty());
    for (const QString& line : urls) {
        SCOPED_TRACE(line.toStdString());
        // Strict mode reports a malformed address as invalid, where the default mode would try to
        // correct it.
        const QUrl url(line, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), "https");
        EXPECT_FALSE(url.host().isEmpty());
        EXPECT_FALSE(url.path().isEmpty());
        EXPECT_EQ(line, line.trimmed()) << "taken whole, so no spaces around it";
    }
}

class ShippedList : public GetClouds {
protected:
    // The shipped list into the test's program folder, its addresses moved to the test server
    // (same paths), every one of them serving a clouds picture. The paths served, in order.
    QList<QByteArray> ShipListPointingHere() {
        QByteArray copy;
        QList<QByteArray> paths;
        for (const QByteArray& line : ShippedListText().split('\n')) {
            if (line.isEmpty() || line.startsWith('#')) {
                copy += line + '\n';
                continue;
            }
            // Only the path survives the move to the test server. Shipped addresses must differ in
            // their paths, because two with the same one would be counted twice when a test adds
            // up the requests.
            const QByteArray path = QUrl(QString::fromUtf8(line)).path().toUtf8();
            paths << path;
            server.ServeBody(path, CloudsJpeg());
            copy += server.Url(path).toUtf8() + '\n';
        }
        testsupport::WriteFile(ShippedListPath(), copy);
        return paths;
    }
    QString Using() const {
        return "VOLOGIC_GetClouds: Using the shipped list of cloud servers " + ShippedListPath() +
               ".";
    }
};

TEST_F(ShippedList, StandsInWhenTheVendorListsNoImage) {
    const QList<QByteArray> shipped = ShipListPointingHere();
    // Adds up the requests for all shipped paths, as it is not known in advance which one a call
    // picks. The server keeps counting through all the cases, so each case compares with the count
    // taken just before its call.
    const auto requestsOfShipped = [&] {
        int count = 0;
        for (const QByteArray& path : shipped)
            count += server.RequestCount(path);
        return count;
    };
    // One of the shipped addresses, picked at random, on the test server.
    const QString anyHere = server.Base() + "/*";
    const QStringList exception = {"VOLOGIC_GetClouds: Internet Exception!",
                                   "VOLOGIC_GetClouds: *"};
    const QStringList none = {"VOLOGIC_GetClouds: No cloud servers retrieved from vantrelweb."};
    struct Case {
        const char* name;
        std::optional<QByteArray> list; // the vendor's "/clouds.txt"; nothing: nobody listening
        QStringList vendorLines;        // logged before the shipped list is read
    };
    const Case cases[] = {
        {"the vendor's server refuses connections", std::nullopt, exception},
        {"the vendor's list has only comments", "# nothing today\r\n\r\n", none},
        {"the vendor's list is empty", "", none},
        {"an error page answers for the vendor", "<html>\n<h1>404 Not Found</h1>\n</html>\n", none},
        {"the vendor lists no web address", "ftp://127.0.0.1/a.jpg\n", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(destination, kOldPicture);
        messages.clear();
        if (c.list) {
            // Undoes the address of the case before, which may have pointed to a port where nobody
            // listens.
            PointAt(server.Base());
            server.ServeBody("/clouds.txt", *c.list);
        } else {
            PointAt(QStringLiteral("http://127.0.0.1:%1").arg(HttpTestServer::UnusedPort()));
        }
        const int before = requestsOfShipped();

        VOLOGIC_GetClouds(destination, settings);

        EXPECT_TRUE(MessagesMatch(
            c.vendorLines + QStringList{Using(),
                                        "VOLOGIC_GetClouds: Attempting download from " + anyHere,
                                        "VOLOGIC_GetClouds: Cloud image accepted from " + anyHere},
            messages));
        // Every shipped address serves a good picture, so whichever is picked is accepted at the
        // first attempt and no other is asked for.
        EXPECT_EQ(requestsOfShipped() - before, 1);
        EXPECT_EQ(ReadFile(destination), CloudsJpeg());
        EXPECT_EQ(DownloadFilesLeft(), QStringList());
    }
}

TEST_F(ShippedList, IsNotReadWhileTheVendorListsImages) {
    const QList<QByteArray> shipped = ShipListPointingHere();
    const QByteArray small = Encoded(1024, 512, "JPG");
    ServeOneImage(Route::Body(small)); // every attempt fails, and still the vendor's list counts
    VOLOGIC_GetClouds(destination, settings);
    EXPECT_TRUE(MessagesMatch(Thrice({Attempt(), "Cloud image rejected - not 2048 wide.",
                                      "Cloud image rejected - not 1024 high."}),
                              messages));
    for (const QByteArray& path : shipped)
        EXPECT_EQ(server.RequestCount(path), 0) << path.toStdString();
    EXPECT_EQ(ReadFile(destination), kOldPicture);
}

TEST_F(ShippedList, OneThatCannotBeUsedLeavesTheDestinationAsItWas) {
    server.ServeBody("/clouds.txt", "# nothing today\n");
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make; // makes the shipped list at `path`
        bool programFolderKnown;
        QString logged; // after the vendor's line; "<list>" stands for the list's path
    };
    const QString cannotRead = "VOLOGIC_GetClouds: Can't read the shipped list of cloud servers ";
    const Case cases[] = {
        {"missing", [](const QString&) {}, true, cannotRead + "<list>: No such file or directory."},
        {"a folder", [](const QString& path) { QDir().mkpath(path); }, true,
         cannotRead + "<list>: *"},
        {"comments only",
         [](const QString& path) { testsupport::WriteFile(path, "# none\n\n#https://x/y.jpg\n"); },
         true, "VOLOGIC_GetClouds: No cloud servers in the shipped list <list>."},
        {"larger than a list may be",
         [](const QString& path) {
             // The comment line alone is 1 + 1048576 bytes and so already over the limit. Reading
             // only up to the limit would find nothing but a comment and log that the list has no
             // servers, which is not the message expected here.
             testsupport::WriteFile(path, "#" + QByteArray(1 << 20, 'x') + "\nhttps://x/y.jpg\n");
         },
         true, cannotRead + "<list>: larger than 1048576 bytes."},
        {"no program folder", [](const QString&) {}, false,
         cannotRead + "clouds.txt: the program folder is unknown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a folder or a file at this path. The first call clears
        // away a folder with its content, the second a file.
        QDir(ShippedListPath()).removeRecursively();
        QFile::remove(ShippedListPath());
        c.make(ShippedListPath());
        // Lasts until the end of the round, so the program folder is unknown only during the case
        // that asks for it. ShippedListPath() uses the fixture's own copy of the path and stays
        // valid throughout.
        testsupport::ScopedProgramFolder folder(c.programFolderKnown ? programFolder : QString());
        messages.clear();
        const size_t before = server.Requests().size();

        VOLOGIC_GetClouds(destination, settings);

        EXPECT_TRUE(MessagesMatch({"VOLOGIC_GetClouds: No cloud servers retrieved from vantrelweb.",
                                   QString(c.logged).replace("<list>", ShippedListPath())},
                                  messages));
        EXPECT_EQ(server.Requests().size() - before, 1u) << "the vendor's list alone";
        EXPECT_EQ(ReadFile(destination), kOldPicture);
    }
}

} // namespace
