/*
 * Fetches one http or https address at a time through a libcurl easy handle and streams the body
 * into a sink, either a byte array or a file. Both public requests build a sink and hand it to
 * Get, which checks the address, sets every option afresh and runs the transfer. During it libcurl
 * calls WriteBody, which enforces the size cap and passes each chunk to the sink. Get then
 * combines libcurl's code with the flags WriteBody left in Transfer to choose the outcome. The
 * time-outs are the only state shared between sessions here, and a mutex guards them.
 */
#include "platform/http.h"

#include "platform/curl_library.h"
#include "platform/file_name.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kUserAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";
// A long because easy_setopt is variadic and libcurl reads this option as a long.
constexpr long kMaxRedirects = 5;

std::mutex g_timeoutsMutex;
HttpTimeouts g_timeouts;

// The environment's no_proxy list with the loopback addresses added: a proxy elsewhere never
// reaches this machine's own servers.
QByteArray NoProxyList() {
    QByteArray list = qgetenv("no_proxy");
    if (list.isEmpty())
        list = qgetenv("NO_PROXY");
    if (list.trimmed() == "*")
        return list;
    if (!list.isEmpty())
        list += ',';
    return list + "localhost,127.0.0.1,::1";
}

QString ErrnoText(const char* what, int error) {
    return QStringLiteral("%1: %2").arg(QString::fromUtf8(what), qt_error_string(error));
}

// Where a body goes.
class BodySink {
public:
    virtual ~BodySink() = default;
    virtual bool Write(const char* data, size_t size) = 0;
    virtual bool Finish() { return true; } // the whole body has come
    QString m_csError;
};

class MemorySink : public BodySink {
public:
    // Clearing here rather than at the first byte means that a request refused before anything is
    // sent also leaves the body empty.
    explicit MemorySink(QByteArray& body) : m_body(body) { m_body.clear(); }
    bool Write(const char* data, size_t size) override {
        m_body.append(data, qsizetype(size));
        return true;
    }

private:
    QByteArray& m_body;
};

// Opens the file at the first byte; holds an exclusive lock on it while writing.
class FileSink : public BodySink {
public:
    explicit FileSink(const QString& path) : m_path(FileNameBytes(path)) {}
    ~FileSink() override { Close(); }

    bool Write(const char* data, size_t size) override {
        if (m_fd < 0 && !Open())
            return false;
        // write may take only part of the data: of 16384 bytes it may store 4096, and the loop
        // goes on with the other 12288. A call interrupted by a signal is repeated.
        while (size > 0) {
            const ssize_t written = ::write(m_fd, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // A write that stores nothing sets no errno, so it is reported as a full disk.
                m_csError = ErrnoText("cannot write the file", written < 0 ? errno : ENOSPC);
                return false;
            }
            data += written;
            size -= size_t(written);
        }
        return true;
    }

    // With no byte written there is no descriptor, and this succeeds without creating a file.
    // Closing is part of the result because some file systems report a failed write only then.
    bool Finish() override {
        if (m_fd >= 0 && ::fsync(m_fd) != 0) {
            m_csError = ErrnoText("cannot write the file", errno);
            return false;
        }
        return Close();
    }

private:
    bool Open() {
        // Opened without O_TRUNC: the old contents may go only once the lock is held, or a second
        // writer would empty the file that the first is still filling.
        m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0) {
            m_csError = ErrnoText("cannot create the file", errno);
            return false;
        }
        // LOCK_NB fails at once instead of waiting for the other writer. The lock goes with the
        // descriptor, so Close releases it.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            m_csError = ErrnoText("the file is being written by another process", errno);
            Close();
            return false;
        }
        if (::ftruncate(m_fd, 0) != 0) {
            m_csError = ErrnoText("cannot write the file", errno);
            Close();
            return false;
        }
        return true;
    }

    bool Close() {
        if (m_fd < 0)
            return true;
        const int result = ::close(m_fd);
        // Forgotten even when close fails, since the descriptor's number may already belong to
        // another file; the destructor then has nothing left to close.
        m_fd = -1;
        // An earlier error is the cause worth reporting, so a failure to close doesn't replace it.
        if (result != 0 && m_csError.isEmpty()) {
            m_csError = ErrnoText("cannot write the file", errno);
            return false;
        }
        return true;
    }

    QByteArray m_path;
    int m_fd = -1;
};

// Shared by Get and WriteBody for one request. Both flags are needed because libcurl reports the
// same write error whichever of them stopped the transfer.
struct Transfer {
    BodySink& sink;
    qint64 maxBytes;
    qint64 received = 0;
    bool tooBig = false;
    bool storeFailed = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The cap is inclusive and a chunk is taken whole or not at all: with a cap of 10 and 8
    // received, 2 more bytes pass, while 3 are refused and the count stays at 8.
    if (t.received + qint64(bytes) > t.maxBytes) {
        t.tooBig = true;
        return 0; // makes libcurl abandon the transfer
    }
    if (!t.sink.Write(data, bytes)) {
        t.storeFailed = true;
        return 0;
    }
    t.received += qint64(bytes);
    return bytes;
}

// A deadline as libcurl takes it: at least a millisecond (0 would mean none at all).
long TimeoutMs(std::chrono::milliseconds deadline) {
    // A deadline of 0 or below becomes 1 ms, and one too large for a long becomes the largest
    // long.
    return long(std::clamp<std::chrono::milliseconds::rep>(deadline.count(), 1,
                                                           std::numeric_limits<long>::max()));
}

QString TooBigText(qint64 maxBytes) {
    return QStringLiteral("the answer is larger than %1 bytes").arg(maxBytes);
}

// Whether the address is one the session opens: a well-formed http or https address.
HttpOutcome CheckAddress(const CurlLibrary& curl, const QByteArray& url, QString& message) {
    CURLU* parsed = curl.url();
    HttpOutcome outcome = HttpOutcome::Ok;
    char* scheme = nullptr;
    if (!parsed ||
        curl.url_set(parsed, CURLUPART_URL, url.constData(), CURLU_NON_SUPPORT_SCHEME) !=
            CURLUE_OK ||
        curl.url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
        outcome = HttpOutcome::Failed;
        message = QStringLiteral("malformed address");
    } else if (std::strcmp(scheme, "http") != 0 && std::strcmp(scheme, "https") != 0) {
        outcome = HttpOutcome::NoResponse;
        message = QStringLiteral("not an http or https address");
    }
    // Both calls accept null, so every path can share this clean-up.
    curl.free(scheme);
    curl.url_cleanup(parsed);
    return outcome;
}

} // namespace

HttpTimeouts GetHttpTimeouts() {
    std::lock_guard lock(g_timeoutsMutex);
    return g_timeouts;
}

// Get copies the time-outs once at the start of each request, so a change reaches the next request
// but not one already running.
void SetHttpTimeouts(const HttpTimeouts& timeouts) {
    std::lock_guard lock(g_timeoutsMutex);
    g_timeouts = timeouts;
}

HttpSession::HttpSession() {
    // Without the library or a handle the member stays null, and Get turns that into a Failed
    // result.
    if (const CurlLibrary* curl = Curl())
        m_hSession = curl->easy_init();
}

HttpSession::~HttpSession() {
    if (m_hSession)
        Curl()->easy_cleanup(static_cast<CURL*>(m_hSession));
}

namespace {

HttpResult Get(CURL* curl, const QString& url, qint64 maxBytes, std::chrono::milliseconds deadline,
               BodySink& sink) {
    HttpResult result;
    QString why;
    const CurlLibrary* library = Curl(&why);
    if (!library) {
        result.outcome = HttpOutcome::Failed;
        result.message = QStringLiteral("cannot load the internet library: %1 (%2)").arg(why, url);
        return result;
    }
    const CurlLibrary& lib = *library;
    const QByteArray address = url.toUtf8();
    // Checked before the handle, so a bad address is reported as such even when no session could
    // be opened.
    result.outcome = CheckAddress(lib, address, result.message);
    if (result.outcome != HttpOutcome::Ok) {
        result.message += QStringLiteral(" (%1)").arg(url);
        return result;
    }
    if (!curl) {
        result.outcome = HttpOutcome::Failed;
        result.message = QStringLiteral("cannot open an internet session (%1)").arg(url);
        return result;
    }

    const HttpTimeouts timeouts = GetHttpTimeouts();
    const QByteArray noProxy = NoProxyList();
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer{sink, maxBytes};
    curl_slist* headers = lib.slist_append(nullptr, "Cache-Control: no-cache");
    headers = lib.slist_append(headers, "Pragma: no-cache");

    // Drops the options of the previous request but keeps the live connections, which is what lets
    // requests reuse them.
    lib.easy_reset(curl);
    lib.easy_setopt(curl, CURLOPT_URL, address.constData());
    lib.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    lib.easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have their own protocol list; CheckAddress saw only the first address.
    lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib.easy_setopt(curl, CURLOPT_NOPROXY, noProxy.constData());
    // Keeps libcurl from using signals for its time-outs, which would disturb a program with
    // several threads.
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connect.count()));
    // Together these two give the stall limit: less than 1 byte a second for that many seconds
    // ends the transfer. A time of 0 would switch the check off, hence the minimum of 1.
    lib.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                    long(std::max<qint64>(1, timeouts.stall.count())));
    lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, TimeoutMs(std::min(deadline, timeouts.longest)));
    // Refuses a body whose announced length is over the cap before it is read; WriteBody catches
    // one that comes without a length.
    lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = lib.easy_perform(curl);
    lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    // The handle outlives this call and libcurl keeps these two pointers without copying what they
    // point to, so they are detached before the buffer and the list go away.
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    lib.easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    lib.slist_free_all(headers);
    result.bodyBytes = transfer.received;

    // The sink's own failure is tested first, since libcurl's code would show it only as a write
    // error. Finish comes last, so only a complete body is flushed.
    if (transfer.storeFailed) {
        result.outcome = HttpOutcome::StoreFailed;
        result.message = sink.m_csError;
    } else if (transfer.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
        result.outcome = HttpOutcome::Failed;
        result.message = TooBigText(maxBytes);
    } else if (code != CURLE_OK) {
        result.outcome = HttpOutcome::Failed;
        // libcurl doesn't fill the buffer for every error; the general text for the code then
        // stands in.
        result.message = QString::fromLocal8Bit(errorText[0] ? errorText : lib.easy_strerror(code));
    } else if (!sink.Finish()) {
        result.outcome = HttpOutcome::StoreFailed;
        result.message = sink.m_csError;
    } else {
        result.outcome = HttpOutcome::Ok;
    }
    if (result.outcome != HttpOutcome::Ok)
        result.message += QStringLiteral(" (%1)").arg(url);
    return result;
}

} // namespace

HttpResult HttpSession::GetToMemory(const QString& url, qint64 maxBytes,
                                    std::chrono::milliseconds deadline, QByteArray& body) {
    MemorySink sink(body);
    return Get(static_cast<CURL*>(m_hSession), url, maxBytes, deadline, sink);
}

HttpResult HttpSession::GetToFile(const QString& url, qint64 maxBytes,
                                  std::chrono::milliseconds deadline, const QString& path) {
    // The sink's destructor closes the file on every way out, which also drops the lock after a
    // failed transfer.
    FileSink sink(path);
    return Get(static_cast<CURL*>(m_hSession), url, maxBytes, deadline, sink);
}

} // namespace platform
