#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 for the network tests, running in a thread of its own
// from construction to destruction. It answers one connection at a time and closes every
// connection after its answer. Paths without a route get a 404 error page.
class HttpTestServer {
public:
    enum class Kind {
        Fixed,      // the status and the body, with Content-Length
        Endless,    // status 200 and a body that never ends (no Content-Length)
        Silent,     // the connection is accepted, the request read, and nothing ever answered
        Redirect,   // status 302 to `location`
        Claimed,    // status 200 claiming `claimedLength` bytes but sending only `body`
        Held,       // as Fixed, but answered only once Release() has been called
        Trickled,   // as Fixed, but the body goes one byte every `interval`
        HeldMidway, // as Fixed, but only the first half of the body goes before Release()
    };
    struct Route {
        Kind kind = Kind::Fixed;
        int status = 200;
        QByteArray body;
        QByteArray location;
        qint64 claimedLength = 0;
        std::chrono::milliseconds interval{0};

        static Route Body(const QByteArray& body, int status = 200) {
            Route r;
            r.status = status;
            r.body = body;
            return r;
        }
        static Route Endless() { return Of(Kind::Endless); }
        static Route Silent() { return Of(Kind::Silent); }
        static Route RedirectTo(const QByteArray& location) {
            Route r = Of(Kind::Redirect);
            r.status = 302;
            r.location = location;
            return r;
        }
        static Route HeldBody(const QByteArray& body) {
            Route r = Body(body);
            r.kind = Kind::Held;
            return r;
        }
        static Route HeldMidwayBody(const QByteArray& body) {
            Route r = Body(body);
            r.kind = Kind::HeldMidway;
            return r;
        }
        static Route Trickling(const QByteArray& body, std::chrono::milliseconds interval) {
            Route r = Body(body);
            r.kind = Kind::Trickled;
            r.interval = interval;
            return r;
        }
        static Route Claiming(qint64 length, const QByteArray& body) {
            Route r = Of(Kind::Claimed);
            r.claimedLength = length;
            r.body = body;
            return r;
        }

    private:
        static Route Of(Kind kind) {
            Route r;
            r.kind = kind;
            return r;
        }
    };
    // One request as it came.
    struct Request {
        QByteArray target;                        // path and query
        std::map<QByteArray, QByteArray> headers; // names in lower case
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    // Answers requests for `target` (path and query) with `route`.
    void Serve(const QByteArray& target, const Route& route);
    void ServeBody(const QByteArray& target, const QByteArray& body, int status = 200) {
        Serve(target, Route::Body(body, status));
    }

    // Lets held answers go, the waiting one and every later one.
    void Release();

    // "http://127.0.0.1:<port>", and with a target appended.
    QString Base() const;
    QString Url(const QByteArray& target) const { return Base() + QString::fromLatin1(target); }

    std::vector<Request> Requests() const;
    int RequestCount(const QByteArray& target) const;

    // A port on 127.0.0.1 that nobody listens on (bound once, then released).
    static int UnusedPort();

    // The error page sent for paths without a route.
    static QByteArray NotFoundPage();

private:
    void Run();
    void Answer(int connection);
    bool ReadRequest(int connection, Request& request);

    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    int m_releasePipe[2] = {-1, -1}; // readable once released
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<QByteArray, Route> m_routes;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

} // namespace testsupport
