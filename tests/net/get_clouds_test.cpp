#include "net/get_clouds.h"

#include "net_fixture.h"
#include "settings/file_locations.h"
#include "support/qt_printers.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

using nettest::MessagesMatch;
using testsupport::HttpTestServer;
using testsupport::ReadFile;
using Route = HttpTestServer::Route;

namespace {

QByteArray Encoded(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0xFF808080);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

const QByteArray& CloudsJpeg() {
    static const QByteArray bytes = Encoded(2048, 1024, "JPG");
    return bytes;
}

uint32_t Crc32(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A 1 x 1 PNG whose header claims 40000 x 40000 pixels (6.4 GB decoded).
QByteArray PngClaimingAHugePicture() {
    QByteArray bytes = Encoded(1, 1, "PNG");
    const auto put = [&](int offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = char((value >> (8 * (3 - i))) & 0xFF);
    };
    put(16, 40000); // IHDR width
    put(20, 40000); // IHDR height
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

// A GIF of a 2048 x 1024 canvas with a single pixel drawn in its bottom right corner. (Qt
// writes no GIF; and it takes a GIF's size from its pictures' far corner.)
QByteArray CloudsGif() {
    static const char gif[] = "GIF89a\x00\x08\x00\x04"                   // the canvas, 2048 x 1024
                              "\x80\x00\x00\x80\x80\x80\xff\xff\xff"     // two colours: grey, white
                              "\x2c\xff\x07\xff\x03\x01\x00\x01\x00\x00" // 1 x 1 at 2047,1023
                              "\x02\x02\x44\x01\x00"                     // its pixel, LZW-coded
                              "\x3b";                                    // the end
    return QByteArray(gif, sizeof gif - 1);
}

const QByteArray kOldPicture = "the picture from three hours ago";

class GetClouds : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        destination = GetAppDataFilePath("clouds.jpg");
        download = destination + ".download";
        testsupport::WriteFile(destination, kOldPicture);
    }

    // Serves a list of the one image address `/a.jpg` and that image.
    void ServeOneImage(const Route& image, const QByteArray& lineEnd = "\r\n") {
        server.ServeBody("/clouds.txt", "# clouds\r\n" + server.Url("/a.jpg").toLatin1() + lineEnd);
        server.Serve("/a.jpg", image);
    }

    QString Attempt() const {
        return "VOLOGIC_GetClouds: Attempting download from " + server.Url("/a.jpg") + ".";
    }
    static QStringList Thrice(const QStringList& attempt) { return attempt + attempt + attempt; }

    QString destination;
    QString download;
};

TEST_F(GetClouds, AcceptsA2048By1024PictureWhateverTheListsLineEnds) {
    for (const QByteArray lineEnd : {"\r\n", "\n", ""}) {
        SCOPED_TRACE(lineEnd.toStdString());
        testsupport::WriteFile(destination, kOldPicture);
        messages.clear();
        ServeOneImage(Route::Body(CloudsJpeg()), lineEnd);

        VOLOGIC_GetClouds(destination, settings);

        EXPECT_TRUE(MessagesMatch({Attempt()}, messages));
        EXPECT_EQ(ReadFile(destination), CloudsJpeg());
        EXPECT_FALSE(QFileInfo::exists(download));
    }
    EXPECT_EQ(server.RequestCount("/clouds.txt"), 3);
    EXPECT_EQ(server.RequestCount("/a.jpg"), 3);
    EXPECT_TRUE(MessagesMatch({Attempt(), Attempt(), Attempt()}, LogFileMessages()));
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
        EXPECT_TRUE(MessagesMatch(
            {"VOLOGIC_GetClouds: No cloud servers retrieved from vantrelweb."}, messages));
    }
    EXPECT_EQ(server.Requests().size(), std::size(lists));
    EXPECT_EQ(ReadFile(destination), kOldPicture);
}

struct RejectedCase {
    const char* name;
    Route image;
    QStringList rejection;          // logged after each attempt's first line
    std::optional<QByteArray> left; // the ".download" file afterwards; nothing: none
};

TEST_F(GetClouds, ThreeAttemptsAtPicturesItRejectsLeaveTheOldOne) {
    const QByteArray small = Encoded(1024, 512, "JPG");
    const QByteArray wide = Encoded(2048, 512, "PNG");
    const QByteArray huge = PngClaimingAHugePicture();
    const QByteArray truncated = TruncatedPng();
    const RejectedCase cases[] = {
        {"1024 x 512",
         Route::Body(small),
         {"Cloud image rejected - not 2048 wide.", "Cloud image rejected - not 1024 high."},
         small},
        {"2048 x 512", Route::Body(wide), {"Cloud image rejected - not 1024 high."}, wide},
        {"a header claiming 40000 x 40000",
         Route::Body(huge),
         {"Cloud image rejected - not 2048 wide.", "Cloud image rejected - not 1024 high."},
         huge},
        {"an error page",
         Route::Body(HttpTestServer::NotFoundPage(), 404),
         {"Cloud image rejected - can't load."},
         HttpTestServer::NotFoundPage()},
        {"the right header, half the pixels",
         Route::Body(truncated),
         {"Cloud image rejected - can't load."},
         truncated},
        {"an empty answer",
         Route::Body(""),
         {"Cloud image rejected - can't open web connection."},
         std::nullopt},
    };
    for (const RejectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(download);
        messages.clear();
        ServeOneImage(c.image);

        VOLOGIC_GetClouds(destination, settings);

        EXPECT_TRUE(MessagesMatch(Thrice(QStringList{Attempt()} + c.rejection), messages));
        EXPECT_EQ(ReadFile(destination), kOldPicture);
        EXPECT_EQ(QFileInfo::exists(download), c.left.has_value());
        if (c.left) {
            EXPECT_EQ(ReadFile(download), *c.left);
        }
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
        ASSERT_FALSE(c.picture.isEmpty()) << "no encoder for the format";
        testsupport::WriteFile(destination, kOldPicture);
        QFile::remove(download);
        messages.clear();
        ServeOneImage(Route::Body(c.picture));

        VOLOGIC_GetClouds(destination, settings);

        if (c.accepted) {
            EXPECT_TRUE(MessagesMatch({Attempt()}, messages));
            EXPECT_EQ(ReadFile(destination), c.picture);
            EXPECT_FALSE(QFileInfo::exists(download));
        } else {
            EXPECT_TRUE(
                MessagesMatch(Thrice({Attempt(), "Cloud image rejected - can't load."}), messages));
            EXPECT_EQ(ReadFile(destination), kOldPicture);
            EXPECT_EQ(ReadFile(download), c.picture);
        }
    }
}

TEST_F(GetClouds, AnAddressBeyondAsciiIsLoggedAndAskedForAsUtf8) {
    server.ServeBody("/clouds.txt", server.Url("/M\xc3\xbcnchen.jpg").toLatin1() + "\n");
    // The request escapes the UTF-8 bytes of the path, in either case of hex digits.
    for (const QByteArray target : {"/M%c3%bcnchen.jpg", "/M%C3%BCnchen.jpg"})
        server.ServeBody(target, CloudsJpeg());
    VOLOGIC_GetClouds(destination, settings);
    EXPECT_TRUE(MessagesMatch(
        {"VOLOGIC_GetClouds: Attempting download from " + server.Base() + "/München.jpg."},
        LogFileMessages()));
    EXPECT_EQ(ReadFile(destination), CloudsJpeg());
}

TEST_F(GetClouds, AnAddressThatIsNotHttpFailsItsAttemptsSilently) {
    server.ServeBody("/clouds.txt", "ftp://127.0.0.1/a.jpg\n");
    VOLOGIC_GetClouds(destination, settings);
    const QString attempt = "VOLOGIC_GetClouds: Attempting download from ftp://127.0.0.1/a.jpg.";
    EXPECT_TRUE(MessagesMatch({attempt, attempt, attempt}, messages));
    EXPECT_EQ(ReadFile(destination), kOldPicture);
}

TEST_F(GetClouds, AnInternetErrorEndsTheWholeCall) {
    struct Case {
        const char* name;
        Route image;
        const char* reason;
    };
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
        ASSERT_TRUE(MessagesMatch(
            {Attempt(), "VOLOGIC_GetClouds: Internet Exception!", "VOLOGIC_GetClouds: *"},
            messages));
        EXPECT_TRUE(messages[2].contains(c.reason, Qt::CaseInsensitive))
            << messages[2].toStdString();
        EXPECT_EQ(ReadFile(destination), kOldPicture);
    }
}

TEST_F(GetClouds, AServerListThatCannotBeFetchedIsAnInternetError) {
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
        EXPECT_TRUE(MessagesMatch(
            {"VOLOGIC_GetClouds: Internet Exception!", "VOLOGIC_GetClouds: *"}, messages));
    }
    // Nobody listening.
    messages.clear();
    PointAt(QStringLiteral("http://127.0.0.1:%1").arg(HttpTestServer::UnusedPort()));
    VOLOGIC_GetClouds(destination, settings);
    EXPECT_TRUE(MessagesMatch({"VOLOGIC_GetClouds: Internet Exception!", "VOLOGIC_GetClouds: *"},
                              messages));
    EXPECT_EQ(ReadFile(destination), kOldPicture);
    EXPECT_FALSE(QFileInfo::exists(download));
}

TEST_F(GetClouds, ADownloadFileThatCannotBeWrittenEndsEachAttempt) {
    ASSERT_TRUE(QDir().mkpath(download)); // a folder where the download file should go
    ServeOneImage(Route::Body(CloudsJpeg()));
    VOLOGIC_GetClouds(destination, settings);
    EXPECT_TRUE(MessagesMatch(
        Thrice({Attempt(), "Cloud image rejected - can't write the download file: *"}), messages));
    EXPECT_EQ(ReadFile(destination), kOldPicture);
    EXPECT_TRUE(QFileInfo(download).isDir());
}

TEST_F(GetClouds, ADestinationThatCannotBeReplacedStaysAndTheDownloadGoes) {
    QFile::remove(destination);
    ASSERT_TRUE(QDir().mkpath(destination + "/occupied")); // a folder with something in it
    ServeOneImage(Route::Body(CloudsJpeg()));
    VOLOGIC_GetClouds(destination, settings);
    EXPECT_TRUE(MessagesMatch({Attempt()}, messages));
    EXPECT_TRUE(QFileInfo(destination + "/occupied").isDir());
    EXPECT_FALSE(QFileInfo::exists(download));
}

TEST_F(GetClouds, LoggingOffChangesNothingButTheLogFile) {
    const QByteArray small = Encoded(1024, 512, "JPG");
    struct Run {
        QStringList messages;
        QByteArray destination;
        QByteArray download;
    };
    std::vector<Run> runs;
    for (Bool32 enableLog : {1, 0}) {
        SCOPED_TRACE(enableLog);
        settings.SetEnableLog(enableLog);
        QFile::remove(LogPath());
        Run run;
        for (const Route& image :
             {Route::Body(small), Route::Body(CloudsJpeg()), Route::Silent()}) {
            testsupport::WriteFile(destination, kOldPicture);
            QFile::remove(download);
            messages.clear();
            ServeOneImage(image);
            VOLOGIC_GetClouds(destination, settings);
            run.messages += messages;
            run.destination += ReadFile(destination);
            run.download += ReadFile(download);
        }
        EXPECT_EQ(QFileInfo::exists(LogPath()), enableLog == 1);
        if (enableLog == 1) {
            EXPECT_TRUE(MessagesMatch(run.messages, LogFileMessages()));
        }
        runs.push_back(run);
    }
    EXPECT_EQ(runs[0].messages, runs[1].messages);
    EXPECT_EQ(runs[0].destination, runs[1].destination);
    EXPECT_EQ(runs[0].download, runs[1].download);
}

} // namespace
