#include "render/clouds_image_path.h"

#include "platform/http.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"
#include "support/http_server.h"
#include "support/program_folder_override.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <sys/time.h>

using testsupport::HttpTestServer;

namespace {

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
    server.ServeBody("/clouds.txt", "# nothing today\n");
    const QString program = qEnvironmentVariable("HOME"); // no clouds list ships there
    testsupport::ScopedProgramFolder folder(program);
    QStringList messages;
    SetLogObserver([&](const QString& message) { messages << message; });
    QString path;
    GetCloudsImagePath(path, settings);
    SetLogObserver({});
    EXPECT_EQ(path, cache);
    EXPECT_FALSE(QFile::exists(cache));
    // What the download logs is its own; the path step adds nothing.
    EXPECT_EQ(messages,
              QStringList({"VOLOGIC_GetClouds: No cloud servers retrieved from vantrelweb.",
                           "VOLOGIC_GetClouds: Can't read the shipped list of cloud servers " +
                               program + "/clouds.txt: No such file or directory."}));
}

} // namespace
