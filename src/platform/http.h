#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace platform {

// Plain HTTP(S) downloads for the network services: one blocking GET at a time for the calling
// thread, on libcurl.
//
// Every request carries the user agent "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1;
// SV1)" and "Cache-Control: no-cache" / "Pragma: no-cache", so that caches on the way reload.
// The proxy comes from the usual environment variables (http_proxy, https_proxy, no_proxy);
// the loopback addresses are never sent through a proxy. Redirects are followed up to five
// times; only http and https are spoken, HTTPS with the certificate and the host name checked.
// The status code of a response is not looked at: an error page is a body like any other.

// How long a request may wait. A transfer that delivers no byte for `stall` (waiting for the
// answer included) is abandoned, as is a connection not made within `connect`. Every request
// also ends at its own deadline (see the requests below), or at `longest` when that comes first.
struct HttpTimeouts {
    std::chrono::milliseconds connect{15000};
    std::chrono::seconds stall{30}; // whole seconds, at least one
    std::chrono::milliseconds longest = std::chrono::milliseconds::max();
};

// The time-outs of every session made from now on, for the whole process. Tests shorten them
// so that a silent server costs a second and a deadline a few; the program never changes them.
HttpTimeouts GetHttpTimeouts();
void SetHttpTimeouts(const HttpTimeouts& timeouts);

enum class HttpOutcome {
    // A response came and its whole body (possibly empty) was delivered, whatever its status.
    Ok,
    // The address is not an http or https address: nothing was sent.
    NoResponse,
    // The "internet exception": a malformed address, name resolution, a refused or timed-out
    // connection, TLS, a stalled transfer, too many redirects, a body over its cap.
    Failed,
    // The body could not be stored (the file could not be made or written). Not an internet
    // error; the transfer was abandoned there.
    StoreFailed,
};

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;      // status code of the last response; 0 when none came
    qint64 bodyBytes = 0; // bytes of body delivered
    QString message;      // why, for the log, when the outcome is not Ok
};

// One internet session: requests made through it may reuse its connections. Not shared
// between threads.
class HttpSession {
public:
    HttpSession();
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    // In both requests, characters of `url` beyond ASCII go out as their UTF-8 bytes. A request
    // not over within `deadline` of its start (name look-up, connection, redirects and the
    // whole body included) fails as timed out, however steadily the bytes come.

    // GET `url` into `body` (replaced). A body longer than `maxBytes` fails the transfer.
    HttpResult GetToMemory(const QString& url, qint64 maxBytes, std::chrono::milliseconds deadline,
                           QByteArray& body);

    // GET `url` into the file `path`. The file is created (or truncated) when the first byte
    // of the body arrives, so an empty body leaves no file and an old file as it was; while it
    // is written no other writer may lock it. Its data are flushed to the disk before it is
    // closed. A body longer than `maxBytes`, or one still coming at the deadline, fails the
    // transfer and leaves what came so far.
    HttpResult GetToFile(const QString& url, qint64 maxBytes, std::chrono::milliseconds deadline,
                         const QString& path);

private:
    void* m_hSession = nullptr; // the libcurl easy handle
};

// The size caps of the network services' bodies.
inline constexpr qint64 kHttpMaxServerListBytes = qint64(1) << 20;  // the clouds server list
inline constexpr qint64 kHttpMaxCloudImageBytes = qint64(32) << 20; // one clouds image
inline constexpr qint64 kHttpMaxGeoAnswerBytes = qint64(64) << 10;  // the geolocation answer

// The deadlines of the network services' requests: a picture may take two minutes, a list or an
// answer of a few lines half a minute.
inline constexpr std::chrono::milliseconds kHttpServerListDeadline = std::chrono::seconds(30);
inline constexpr std::chrono::milliseconds kHttpCloudImageDeadline = std::chrono::minutes(2);
inline constexpr std::chrono::milliseconds kHttpGeoAnswerDeadline = std::chrono::seconds(30);

} // namespace platform
