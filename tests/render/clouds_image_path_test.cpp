#include "render/clouds_image_path.h"

#include "platform/data_file.h"
#include "platform/http.h"
#include "render/rotate_image.h"
#include "render/save_request.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"
#include "support/http_server.h"
#include "support/program_folder_override.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <optional>
#include <sys/time.h>

using testsupport::HttpTestServer;

namespace {

// Tests compare the downloaded file with a second call's result, so the same picture must encode
// to the same bytes each time.
QByteArray CloudsJpeg() {
    QImage image(2048, 1024, QImage::Format_RGB32);
    image.fill(0xFFFFFFFF);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

void SetLastWriteTime(const QString& path, std::time_t when) {
    const timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimes(path.toLocal8Bit().constData(), times), 0);
}

class CloudsImagePath : public ::testing::Test {
protected:
    void SetUp() override {
        // The timeouts and the environment variable reach beyond this fixture, so TearDown undoes
        // both.
        platform::SetHttpTimeouts({std::chrono::milliseconds(1000), std::chrono::seconds(1)});
        setenv("VANTREL_ORBILUNE_VENDOR_URL", server.Base().toLatin1().constData(), 1);
        server.ServeBody("/clouds.txt", server.Url("/clouds-now.jpg").toLatin1() + "\r\n");
        server.ServeBody("/clouds-now.jpg", CloudsJpeg());
        cache = GetAppDataFilePath("clouds.jpg");
    }
    void TearDown() override {
        unsetenv("VANTREL_ORBILUNE_VENDOR_URL");
        platform::SetHttpTimeouts({});
    }

    HttpTestServer server;
    CVOSettings settings;
    QString cache;
};

TEST_F(CloudsImagePath, FetchesWhenTheCacheIsMissingOrThreeHoursOld) {
    struct Case {
        const char* name;
        std::optional<int> ageSeconds; // nothing: no cache file
        bool fetches;
    };
    const Case cases[] = {
        {"no cache", std::nullopt, true},
        {"just written", 0, false},
        {"2 hours 59 minutes", 3 * 3600 - 60, false},
        {"3 hours less a second", 3 * 3600 - 1, false},
        {"3 hours", 3 * 3600, true},
        {"a week", 7 * 24 * 3600, true},
        // A stamp ahead of the clock tells nothing of the file's age: fetched again.
        {"a minute in the future", -60, true},
        {"180 days in the future", -180 * 24 * 3600, true},
    };
    const QByteArray old = "yesterday's clouds";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(cache);
        if (c.ageSeconds) {
            testsupport::WriteFile(cache, old);
            SetLastWriteTime(cache, std::time(nullptr) - *c.ageSeconds);
        }
        const int before = server.RequestCount("/clouds.txt");
        QString path = "rubbish";

        GetCloudsImagePath(path, settings);

        EXPECT_EQ(path, cache);
        EXPECT_EQ(server.RequestCount("/clouds.txt") - before, c.fetches ? 1 : 0);
        EXPECT_EQ(testsupport::ReadFile(cache), c.fetches ? CloudsJpeg() : old);
    }
}

TEST_F(CloudsImagePath, GivesThePathWhetherOrNotTheFetchSucceeded) {
    // The list names no server, and the program folder below has no list to fall back on, so
    // nothing can be downloaded.
    server.ServeBody("/clouds.txt", "# nothing today\n");
    const QString program = qEnvironmentVariable("HOME"); // no clouds list ships there
    testsupport::ScopedProgramFolder folder(program);
    QStringList messages;
    SetLogObserver([&](const QString& message) { messages << message; });
    QString path;
    GetCloudsImagePath(path, settings);
    // The observer holds a reference to `messages`, so it is taken off before that list goes away.
    SetLogObserver({});
    EXPECT_EQ(path, cache);
    EXPECT_FALSE(QFile::exists(cache));
    // What the download logs is its own; the path step adds nothing.
    EXPECT_EQ(messages,
              QStringList({"VOLOGIC_GetClouds: No cloud servers retrieved from vantrelweb.",
                           "VOLOGIC_GetClouds: Can't read the shipped list of cloud servers " +
                               program + "/clouds.txt: No such file or directory."}));
}

// Counts, while it lives, the opens of the download files and of the clouds cache file (a
// decode opens the file it decodes).
class OpenCounter {
public:
    OpenCounter() {
        platform::SetDataFileOpenObserver([this](const QString& opened) {
            if (opened.endsWith(".download"))
                ++m_downloads;
            if (opened.endsWith("/clouds.jpg"))
                ++m_cache;
        });
    }
    ~OpenCounter() { platform::SetDataFileOpenObserver({}); }
    int DownloadOpens() const { return m_downloads; }
    int CacheOpens() const { return m_cache; }

private:
    std::atomic<int> m_downloads = 0, m_cache = 0;
};

// A clouds picture of noise, so that its pixels tell one decode from another.
QByteArray NoisyCloudsJpeg() {
    QImage image(2048, 1024, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xFF000000u | ((uint32_t(x) * 2654435761u ^ uint32_t(y)) >> 8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// A fresh clouds picture is decoded once: by the check that accepts it. The render that fetched
// it places that decode without reading the file, and draws what a render decoding the file
// draws; a later render decodes the file (the decode is not kept between renders). A file
// replaced between the check and the render is decoded from the file, and so is the file for an
// output small enough that a render decodes it reduced.
TEST_F(CloudsImagePath, AFreshDownloadIsDecodedOnceForItsCheckAndItsRender) {
    server.ServeBody("/clouds-now.jpg", NoisyCloudsJpeg());
    QImage day(360, 180, QImage::Format_RGB32);
    day.fill(0xFF204080);
    const QString home = QDir::homePath();
    ASSERT_TRUE(day.save(home + "/day.png"));
    settings.SetImg(home + "/day.png");
    settings.SetImg2(home + "/day.png");
    settings.SetTerminator(0);
    settings.SetAutoBM2(0);
    settings.SetDrawClouds(1);
    const struct {
        QSize size;
        bool decodedOnce; // false: the render decodes the clouds reduced, from the file
    } cases[] = {
        {{2048, 1024}, true}, {{1920, 1080}, true}, {{1366, 768}, true}, {{800, 400}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size.width());
        const auto render = [&](const QString& name) {
            const render::SaveRequest request{
                {2006, 12, 4, 21, 0, 0, 0, 0}, c.size, home + "/" + name};
            EXPECT_TRUE(render::RenderSaveRequest(settings, request, render::ScreenFacts{},
                                                  render::EncoderId::Png)
                            .written);
            return QImage(home + "/" + name);
        };
        QFile::remove(cache);
        const int requests = server.RequestCount("/clouds-now.jpg");

        const OpenCounter opens;
        const QImage fetched = render("fetched.png");
        EXPECT_EQ(server.RequestCount("/clouds-now.jpg"), requests + 1);
        EXPECT_GE(opens.DownloadOpens(), 1) << "the check decoded the download";
        if (c.decodedOnce)
            EXPECT_EQ(opens.CacheOpens(), 0) << "the render decoded the clouds again";
        else
            EXPECT_GE(opens.CacheOpens(), 1) << "the render placed the whole decode";
        const int before = opens.CacheOpens();
        const QImage later = render("later.png");
        EXPECT_EQ(server.RequestCount("/clouds-now.jpg"), requests + 1);
        EXPECT_GT(opens.CacheOpens(), before) << "the decode was kept after its render";
        ASSERT_EQ(fetched.size(), c.size);
        EXPECT_EQ(fetched, later) << "the check's decode draws what a decode of the file draws";
    }

    // The file replaced (with the same bytes) between the check and the render: read from it.
    QFile::remove(cache);
    QString path;
    GetCloudsImagePath(path, settings);
    const QByteArray bytes = testsupport::ReadFile(cache);
    QFile::remove(cache);
    testsupport::WriteFile(cache, bytes);
    const OpenCounter opens;
    const render::SaveRequest request{
        {2006, 12, 4, 21, 0, 0, 0, 0}, QSize(2048, 1024), home + "/replaced.png"};
    EXPECT_TRUE(
        render::RenderSaveRequest(settings, request, render::ScreenFacts{}, render::EncoderId::Png)
            .written);
    EXPECT_GE(opens.CacheOpens(), 1) << "a replaced file was not read";
}

} // namespace
