/*
 * Runs HttpSession against a local test server and checks how each transfer is classified: Ok,
 * Failed, NoResponse or StoreFailed. A typical test registers a route on the fixture's server,
 * fetches its address into memory or into a file with a byte cap and a deadline, then compares the
 * result with what arrived and, in places, with the requests the server recorded. Timeouts and
 * proxy variables are process-wide, so the fixture sets them before a test's first request and
 * puts the default timeouts back afterwards.
 */
#include "platform/http.h"

#include "support/http_server.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

using platform::HttpOutcome;
using platform::HttpResult;
using platform::HttpSession;
using testsupport::HttpTestServer;
using Route = HttpTestServer::Route;

namespace {

using testsupport::ScopedEnv;

// A deadline no test reaches.
constexpr std::chrono::minutes kMinute(1);

// GoogleTest builds a new fixture object for each test, so routes and recorded requests start
// empty and one test's request counts cannot disturb another's.
class Http : public ::testing::Test {
protected:
    void SetUp() override {
        // A silent server costs a second, not half a minute.
        platform::SetHttpTimeouts({std::chrono::milliseconds(1000), std::chrono::seconds(1)});
        // A proxy configured on the machine running the tests could otherwise divert requests. The
        // guards are kept in a member because they have to last beyond SetUp, through the test
        // body.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                 "ALL_PROXY", "no_proxy", "NO_PROXY"})
            m_proxies.push_back(std::make_unique<ScopedEnv>(name, std::nullopt));
    }
    // The timeouts outlive the fixture object, so without this reset the short values, or those a
    // test body set itself, would carry over into later tests in the same process.
    void TearDown() override { platform::SetHttpTimeouts({}); }

    HttpTestServer server;
    std::vector<std::unique_ptr<ScopedEnv>> m_proxies;
};

struct MemoryCase {
    const char* name;
    HttpTestServer::Route route;
    qint64 cap;
    HttpOutcome outcome;
    // Zero means that the status is not compared, as for the server that never answers.
    long status;
    QByteArray body;     // the body delivered when the outcome is Ok
    const char* message; // part of the message otherwise
};

QByteArray Bytes(qsizetype n) {
    return QByteArray(n, 'b');
}

// The caps are tested from both sides: 4096 bytes pass a cap of 4096 and 4097 fail it. 1 << 20 is
// the 1048576 quoted in the messages. The claimed length of 1 << 30 comes with only three real
// bytes, so the refusal has to rest on the announced length. Both redirect failures keep 302, the
// status of the last answer received.
const MemoryCase kMemoryCases[] = {
    {"fixed body", Route::Body("Latitude: 1\n"), 100, HttpOutcome::Ok, 200, "Latitude: 1\n", ""},
    {"empty body", Route::Body(""), 100, HttpOutcome::Ok, 200, "", ""},
    {"error page is content", Route::Body("<html>gone</html>", 404), 100, HttpOutcome::Ok, 404,
     "<html>gone</html>", ""},
    {"server error is content", Route::Body("oops", 500), 100, HttpOutcome::Ok, 500, "oops", ""},
    {"body exactly at the cap", Route::Body(Bytes(4096)), 4096, HttpOutcome::Ok, 200, Bytes(4096),
     ""},
    {"body one byte over the cap", Route::Body(Bytes(4097)), 4096, HttpOutcome::Failed, 200, "",
     "larger than 4096 bytes"},
    {"endless body", Route::Endless(), 1 << 20, HttpOutcome::Failed, 200, "",
     "larger than 1048576 bytes"},
    {"claimed length over the cap", Route::Claiming(1 << 30, "abc"), 1 << 20, HttpOutcome::Failed,
     200, "", "larger than 1048576 bytes"},
    {"accepted and never answered", Route::Silent(), 100, HttpOutcome::Failed, 0, "", "too slow"},
    {"redirect loop", Route::RedirectTo("/x"), 100, HttpOutcome::Failed, 302, "", "/x"},
    {"redirect to a local file", Route::RedirectTo("file:///etc/passwd"), 1 << 20,
     HttpOutcome::Failed, 302, "", "/x"},
};

TEST_F(Http, FetchesIntoMemoryOrFailsAsAnInternetError) {
    for (const MemoryCase& c : kMemoryCases) {
        SCOPED_TRACE(c.name);
        server.Serve("/x", c.route);
        // Starting with a filled buffer makes the empty body case meaningful: the old content has
        // to be gone, not merely left without additions.
        QByteArray body = "left over";
        HttpSession session;
        const HttpResult result = session.GetToMemory(server.Url("/x"), c.cap, kMinute, body);
        EXPECT_EQ(result.outcome, c.outcome) << result.message.toStdString();
        if (c.status != 0) {
            EXPECT_EQ(result.status, c.status);
        }
        if (c.outcome == HttpOutcome::Ok) {
            EXPECT_EQ(body, c.body);
            EXPECT_EQ(result.bodyBytes, c.body.size());
            EXPECT_TRUE(result.message.isEmpty());
        } else {
            // Even a transfer that fails for its size may not report more bytes than the cap
            // allowed.
            EXPECT_LE(result.bodyBytes, c.cap);
            EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.message)))
                << result.message.toStdString();
            // The message names the address first asked for, also when the failure came from a
            // redirect's target.
            EXPECT_TRUE(result.message.contains(server.Url("/x"))) << result.message.toStdString();
        }
    }
}

TEST_F(Http, FollowsAFewRedirects) {
    server.Serve("/1", Route::RedirectTo("/2"));
    // The first hop is a relative location and this one a full address, so both forms have to be
    // resolved.
    server.Serve("/2", Route::RedirectTo(server.Url("/3").toLatin1()));
    server.ServeBody("/3", "arrived");
    QByteArray body;
    const HttpResult result = HttpSession().GetToMemory(server.Url("/1"), 100, kMinute, body);
    EXPECT_EQ(result.outcome, HttpOutcome::Ok);
    EXPECT_EQ(body, "arrived");
    // Five redirects at most.
    EXPECT_EQ(server.RequestCount("/1"), 1);
    server.Serve("/loop", Route::RedirectTo("/loop"));
    EXPECT_EQ(HttpSession().GetToMemory(server.Url("/loop"), 100, kMinute, body).outcome,
              HttpOutcome::Failed);
    // The first request plus five followed redirects makes six; the sixth redirect is not
    // followed.
    EXPECT_EQ(server.RequestCount("/loop"), 6);
}

// A body of 100 bytes, one every 200 ms: never slow enough to stall, twenty seconds in all.
TEST_F(Http, ARequestStillComingAtItsDeadlineTimesOut) {
    server.Serve("/x", Route::Trickling(Bytes(100), std::chrono::milliseconds(200)));
    const QString path = QDir::homePath() + "/x.download";
    struct Case {
        const char* name;
        std::chrono::milliseconds deadline;
        // An upper limit on any request's deadline, passed as the third timeout. In the last case
        // a one-minute deadline meets a limit of one second, and the shorter one has to win.
        std::chrono::milliseconds longest;
        bool toFile;
    };
    const Case cases[] = {
        {"its own deadline, into memory", std::chrono::seconds(1), kMinute, false},
        {"its own deadline, into a file", std::chrono::seconds(1), kMinute, true},
        {"a longer one cut short by the test hook", kMinute, std::chrono::seconds(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second value is raised from the fixture's one second to ten, so that it cannot be
        // what ends a transfer after about a second.
        platform::SetHttpTimeouts(
            {std::chrono::milliseconds(1000), std::chrono::seconds(10), c.longest});
        QByteArray body;
        const HttpResult result =
            c.toFile ? HttpSession().GetToFile(server.Url("/x"), 1000, c.deadline, path)
                     : HttpSession().GetToMemory(server.Url("/x"), 1000, c.deadline, body);
        EXPECT_EQ(result.outcome, HttpOutcome::Failed);
        EXPECT_TRUE(result.message.contains("timed out")) << result.message.toStdString();
        // What arrived tells how long the transfer ran: the whole body takes twenty seconds.
        EXPECT_LT(result.bodyBytes, 100);
    }
}

// A failed lookup, a refused connection or an unusable address is Failed, while a well-formed
// address with a scheme other than http is NoResponse. Both carry a message and the status 0.
TEST_F(Http, AddressesItCannotUse) {
    struct Case {
        QString url;
        HttpOutcome outcome;
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/x").arg(HttpTestServer::UnusedPort()),
         HttpOutcome::Failed},
        {"http://name.invalid/x", HttpOutcome::Failed},
        {"not an address", HttpOutcome::Failed},
        {"", HttpOutcome::Failed},
        {"file:///etc/passwd", HttpOutcome::NoResponse},
        {"ftp://127.0.0.1/x", HttpOutcome::NoResponse},
        {"gopher://127.0.0.1/x", HttpOutcome::NoResponse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        QByteArray body = "left over";
        const HttpResult result = HttpSession().GetToMemory(c.url, 100, kMinute, body);
        EXPECT_EQ(result.outcome, c.outcome) << result.message.toStdString();
        EXPECT_FALSE(result.message.isEmpty());
        EXPECT_EQ(result.status, 0);
        // Failed has to leave the buffer empty; for NoResponse the old content may remain.
        EXPECT_TRUE(body.isEmpty() || c.outcome == HttpOutcome::NoResponse);
    }
}

TEST_F(Http, AsksForAFreshCopyWithTheUserAgent) {
    server.ServeBody("/clouds.txt", "x");
    QByteArray body;
    HttpSession session;
    // Both fetches share one session, so anything it remembered from the first could show in the
    // second. Two recorded requests prove that the second copy came from the server too.
    ASSERT_EQ(session.GetToMemory(server.Url("/clouds.txt"), 100, kMinute, body).outcome,
              HttpOutcome::Ok);
    ASSERT_EQ(session.GetToMemory(server.Url("/clouds.txt"), 100, kMinute, body).outcome,
              HttpOutcome::Ok);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.headers.at("user-agent"),
                  "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)");
        EXPECT_EQ(request.headers.at("cache-control"), "no-cache");
        EXPECT_EQ(request.headers.at("pragma"), "no-cache");
        EXPECT_EQ(request.headers.count("if-modified-since"), 0u);
    }
}

TEST_F(Http, TakesTheProxyFromTheEnvironmentButNeverForLoopback) {
    HttpTestServer proxy;
    // A client sends a proxy the full address in the request line, so the route is registered
    // under it. Names ending in .invalid never resolve, so only the proxy can deliver this body.
    proxy.ServeBody("http://clouds.invalid/clouds.txt", "through the proxy");
    const ScopedEnv httpProxy("http_proxy", proxy.Base().toLatin1());
    QByteArray body;
    EXPECT_EQ(
        HttpSession().GetToMemory("http://clouds.invalid/clouds.txt", 100, kMinute, body).outcome,
        HttpOutcome::Ok);
    EXPECT_EQ(body, "through the proxy");

    server.ServeBody("/x", "direct");
    EXPECT_EQ(HttpSession().GetToMemory(server.Url("/x"), 100, kMinute, body).outcome,
              HttpOutcome::Ok);
    EXPECT_EQ(body, "direct");
    // Still one request: the loopback fetch went past the proxy although the variable was set.
    EXPECT_EQ(proxy.Requests().size(), 1u);
}

class HttpToFile : public Http {
protected:
    QString path = QDir::homePath() + "/clouds.jpg.download";
};

TEST_F(HttpToFile, WritesTheBodyOverAnOlderFile) {
    // The old file is far longer than the 11 new bytes, so a write that did not truncate it would
    // leave a tail of old content.
    testsupport::WriteFile(path, QByteArray(10000, 'o'));
    server.ServeBody("/a.jpg", "new picture");
    const HttpResult result = HttpSession().GetToFile(server.Url("/a.jpg"), 100, kMinute, path);
    EXPECT_EQ(result.outcome, HttpOutcome::Ok);
    EXPECT_EQ(testsupport::ReadFile(path), "new picture");
}

// Ok therefore does not promise that the file exists or is new; a caller has to look at the byte
// count as well.
TEST_F(HttpToFile, AnEmptyBodyMakesNoFileAndLeavesAnOldOne) {
    server.ServeBody("/a.jpg", "");
    EXPECT_EQ(HttpSession().GetToFile(server.Url("/a.jpg"), 100, kMinute, path).outcome,
              HttpOutcome::Ok);
    EXPECT_FALSE(QFileInfo::exists(path));
    testsupport::WriteFile(path, "old");
    EXPECT_EQ(HttpSession().GetToFile(server.Url("/a.jpg"), 100, kMinute, path).outcome,
              HttpOutcome::Ok);
    EXPECT_EQ(testsupport::ReadFile(path), "old");
}

TEST_F(HttpToFile, ABodyOverItsCapFailsTheTransfer) {
    server.Serve("/a.jpg", Route::Endless());
    const HttpResult result = HttpSession().GetToFile(server.Url("/a.jpg"), 1 << 20, kMinute, path);
    EXPECT_EQ(result.outcome, HttpOutcome::Failed);
    // A partial file may stay behind after the failure, but never one larger than the cap.
    EXPECT_LE(QFileInfo(path).size(), 1 << 20);
}

TEST_F(HttpToFile, AFileThatCannotBeWrittenIsNotAnInternetError) {
    server.ServeBody("/a.jpg", "picture");
    // No such folder.
    HttpResult result = HttpSession().GetToFile(server.Url("/a.jpg"), 100, kMinute,
                                                QDir::homePath() + "/none/x.download");
    EXPECT_EQ(result.outcome, HttpOutcome::StoreFailed);
    EXPECT_TRUE(result.message.contains("cannot create")) << result.message.toStdString();

    // Another writer holds the file.
    testsupport::WriteFile(path, "being written");
    // An flock lock belongs to the open file description, so this separate open conflicts with the
    // session's own, even within one process.
    const int other = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    result = HttpSession().GetToFile(server.Url("/a.jpg"), 100, kMinute, path);
    ::close(other);
    EXPECT_EQ(result.outcome, HttpOutcome::StoreFailed);
    // The content must survive, which means the file may not be truncated before the lock is
    // obtained.
    EXPECT_EQ(testsupport::ReadFile(path), "being written");

    // A full disk.
    if (QFileInfo::exists("/dev/full")) {
        // This device opens normally but fails each write with "no space left", so the error
        // arises while storing the body and not while creating the file.
        result = HttpSession().GetToFile(server.Url("/a.jpg"), 100, kMinute, "/dev/full");
        EXPECT_EQ(result.outcome, HttpOutcome::StoreFailed);
        EXPECT_TRUE(result.message.contains("cannot write")) << result.message.toStdString();
    }
}

} // namespace
