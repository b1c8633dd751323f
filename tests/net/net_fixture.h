#pragma once

#include "platform/http.h"
#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"
#include "support/http_server.h"
#include "support/program_folder_override.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace nettest {

using testsupport::ScopedEnv;

// A test server as both the vendor's web server and the geolocation service, no proxy, short
// time-outs, logging on, every logged message collected, and an empty program folder of the
// test's own (so no list of clouds images ships unless the test puts one there).
class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetHttpTimeouts({std::chrono::milliseconds(1000), std::chrono::seconds(1)});
        for (const char* name :
             {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            m_env.push_back(std::make_unique<ScopedEnv>(name, std::nullopt));
        PointAt(server.Base());
        programFolder = qEnvironmentVariable("HOME") + "/program";
        ASSERT_TRUE(QDir().mkpath(programFolder));
        m_programFolder = std::make_unique<testsupport::ScopedProgramFolder>(programFolder);
        settings.SetEnableLog(1);
        SetLogObserver([this](const QString& message) { messages << message; });
    }
    void TearDown() override {
        SetLogObserver({});
        platform::SetHttpTimeouts({});
    }

    void PointAt(const QString& base) {
        m_env.push_back(
            std::make_unique<ScopedEnv>("VANTREL_ORBILUNE_VENDOR_URL", base.toLatin1()));
        m_env.push_back(std::make_unique<ScopedEnv>("VANTREL_ORBILUNE_GEO_URL", base.toLatin1()));
    }

    static QString LogPath() {
        return qEnvironmentVariable("HOME") + "/Desktop/Vantrel Orbilune Log File.log";
    }

    // The log file's messages without their time stamps, one a line; a line without a stamp
    // is taken whole, so that it shows.
    static QStringList LogFileMessages() {
        QStringList result;
        for (const QString& line :
             QString::fromUtf8(testsupport::ReadFile(LogPath())).split(u'\n', Qt::SkipEmptyParts)) {
            const bool stamped =
                line.size() > 25 && line[23] == u':' && line[24] == u' ' && line[4] == u'-';
            result << (stamped ? line.mid(25) : line);
        }
        return result;
    }

    testsupport::HttpTestServer server;
    CVOSettings settings;
    QStringList messages;
    QString programFolder;

private:
    std::vector<std::unique_ptr<ScopedEnv>> m_env;
    std::unique_ptr<testsupport::ScopedProgramFolder> m_programFolder;
};

// Whether `actual` matches `expected`, where an expected message ending in "*" stands for
// every message beginning with what comes before it.
inline ::testing::AssertionResult MessagesMatch(const QStringList& expected,
                                                const QStringList& actual) {
    bool same = expected.size() == actual.size();
    for (qsizetype i = 0; same && i < expected.size(); ++i)
        same = expected[i].endsWith(u'*') ? actual[i].startsWith(expected[i].chopped(1))
                                          : actual[i] == expected[i];
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected\n  " << expected.join("\n  ").toStdString()
                                         << "\nlogged\n  " << actual.join("\n  ").toStdString();
}

} // namespace nettest
