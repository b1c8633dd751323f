/*
 * Answers HTTP requests on a loopback port from one background thread, following the route set for
 * each target. Run() accepts a connection; Answer() reads its request, records it and copies the
 * route under m_mutex, then sends without holding the lock. Connections are served one after
 * another, so a held or endless answer keeps the next ones waiting. The poll calls also watch the
 * stop pipe, whose byte is never read, so once written it is seen by every later wait too.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {
namespace {

int ListenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The zeroed address asks for port 0, which makes the kernel pick a free one; getsockname()
    // then reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits until `fd` is ready for `events` or the server is stopped; false when stopped.
bool WaitFor(int fd, short events, int stopFd) {
    pollfd fds[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR)
            continue;
        // Stopping wins when both descriptors are ready at once.
        if (n < 0 || (fds[1].revents & POLLIN))
            return false;
        // Any event counts, not just those asked for: poll also reports hang-ups and errors, which
        // the caller then meets in its own recv or send.
        if (fds[0].revents)
            return true;
    }
}

// Sends everything; false when the peer has gone or the server is stopped.
bool SendAll(int fd, const QByteArray& bytes, int stopFd) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        if (!WaitFor(fd, POLLOUT, stopFd))
            return false;
        // May take only part of the bytes, so `sent` moves on by what was taken. MSG_NOSIGNAL
        // turns a write to a closed peer into an error instead of a SIGPIPE that would end the
        // test process.
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Waits `interval`; false when the server is stopped meanwhile.
bool Pause(std::chrono::milliseconds interval, int stopFd) {
    pollfd stop = {stopFd, POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + interval;
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        // Rounded up: 0.4 ms left becomes a wait of 1 ms, where rounding down to 0 would make the
        // loop spin. After an interrupted poll the rest is worked out anew from the fixed end.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
        const int n = ::poll(&stop, 1, int(left.count()));
        if (n > 0 || (n < 0 && errno != EINTR))
            return false;
    }
    return true;
}

// Reads and drops whatever comes until the peer closes or the server is stopped.
void WaitForPeerToClose(int fd, int stopFd) {
    char buffer[4096];
    while (WaitFor(fd, POLLIN, stopFd)) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EINTR))
            return;
    }
}

// `extra` holds whole header lines, each with its own "\r\n"; the blank line that ends the head is
// added here.
QByteArray Head(int status, const char* reason, const QByteArray& extra) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n" + extra +
           "Connection: close\r\n\r\n";
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    }
    return "Status";
}

} // namespace

HttpTestServer::HttpTestServer() {
    m_listener = ListenOnLoopback(m_port);
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0 || ::pipe2(m_releasePipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    // Started last, because Run() uses the listener and both pipes at once.
    m_thread = std::thread([this] { Run(); });
}

HttpTestServer::~HttpTestServer() {
    const char stop = 's';
    (void)!::write(m_stopPipe[1], &stop, 1);
    // The thread must be gone before the descriptors are closed, or it could poll numbers that are
    // closed or already reused.
    m_thread.join();
    ::close(m_listener);
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
    ::close(m_releasePipe[0]);
    ::close(m_releasePipe[1]);
}

void HttpTestServer::Release() {
    // The byte is never read back, so the pipe stays readable: one call lets go the answer held
    // now and also those held later.
    const char go = 'r';
    (void)!::write(m_releasePipe[1], &go, 1);
}

void HttpTestServer::Serve(const QByteArray& target, const Route& route) {
    // Routes may change while the thread runs. An answer already under way keeps the copy it took.
    std::lock_guard lock(m_mutex);
    m_routes[target] = route;
}

QString HttpTestServer::Base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

std::vector<HttpTestServer::Request> HttpTestServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int HttpTestServer::RequestCount(const QByteArray& target) const {
    std::lock_guard lock(m_mutex);
    int count = 0;
    for (const Request& request : m_requests)
        count += request.target == target ? 1 : 0;
    return count;
}

int HttpTestServer::UnusedPort() {
    // Listens for a moment just to learn a free port number, then gives it up; nothing is
    // reserved, so another process may take it later.
    int port = 0;
    ::close(ListenOnLoopback(port));
    return port;
}

QByteArray HttpTestServer::NotFoundPage() {
    return "<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>\n"
           "<body><h1>Not Found</h1><p>The requested URL was not found on this "
           "server.</p></body></html>\n";
}

void HttpTestServer::Run() {
    while (WaitFor(m_listener, POLLIN, m_stopPipe[0])) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // One request per connection, as the "Connection: close" header says; the connection is
        // closed whether or not an answer was sent.
        Answer(connection);
        ::shutdown(connection, SHUT_WR);
        ::close(connection);
    }
}

bool HttpTestServer::ReadRequest(int connection, Request& request) {
    QByteArray received;
    char buffer[4096];
    // Searches all that has arrived so far, so an end mark split over two reads is still found. A
    // request body is not waited for.
    while (!received.contains("\r\n\r\n")) {
        if (!WaitFor(connection, POLLIN, m_stopPipe[0]))
            return false;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        received.append(buffer, n);
    }
    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() removes: "GET /a HTTP/1.1"
    // gives the target "/a".
    const QList<QByteArray> lines = received.left(received.indexOf("\r\n\r\n")).split('\n');
    const QList<QByteArray> requestLine = lines[0].trimmed().split(' ');
    if (requestLine.size() < 2)
        return false;
    request.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers[lines[i].left(colon).trimmed().toLower()] =
                lines[i].mid(colon + 1).trimmed();
    }
    return true;
}

void HttpTestServer::Answer(int connection) {
    Request request;
    if (!ReadRequest(connection, request))
        return;
    Route route = Route::Body(NotFoundPage(), 404);
    {
        std::lock_guard lock(m_mutex);
        // Recorded before anything is sent, so a test can see a request whose answer is still
        // held.
        m_requests.push_back(request);
        if (const auto found = m_routes.find(request.target); found != m_routes.end())
            route = found->second;
    }
    const int stop = m_stopPipe[0];
    switch (route.kind) {
    case Kind::Held:
        if (!WaitFor(m_releasePipe[0], POLLIN, stop))
            break;
        [[fallthrough]];
    case Kind::Fixed:
        SendAll(connection,
                Head(route.status, Reason(route.status),
                     "Content-Type: text/plain\r\nContent-Length: " +
                         QByteArray::number(route.body.size()) + "\r\n") +
                    route.body,
                stop);
        break;
    case Kind::HeldMidway: {
        // The head states the full length although only half follows: of 5 bytes, 2 go now and 3
        // after Release().
        const qsizetype half = route.body.size() / 2;
        if (SendAll(connection,
                    Head(route.status, Reason(route.status),
                         "Content-Type: text/plain\r\nContent-Length: " +
                             QByteArray::number(route.body.size()) + "\r\n") +
                        route.body.left(half),
                    stop) &&
            WaitFor(m_releasePipe[0], POLLIN, stop))
            SendAll(connection, route.body.mid(half), stop);
        break;
    }
    case Kind::Trickled: {
        bool going = SendAll(connection,
                             Head(route.status, Reason(route.status),
                                  "Content-Type: text/plain\r\nContent-Length: " +
                                      QByteArray::number(route.body.size()) + "\r\n"),
                             stop);
        // Pauses before each byte, the first included, so 10 bytes at 50 ms take at least half a
        // second.
        for (qsizetype i = 0; going && i < route.body.size(); ++i)
            going = Pause(route.interval, stop) && SendAll(connection, route.body.mid(i, 1), stop);
        break;
    }
    case Kind::Redirect:
        SendAll(connection,
                Head(302, "Found", "Location: " + route.location + "\r\nContent-Length: 0\r\n"),
                stop);
        break;
    case Kind::Claimed:
        // The stated length is independent of the body. If it is larger, the client goes on
        // waiting, since the connection stays open until the client closes it or the server stops.
        if (SendAll(connection,
                    Head(200, "OK",
                         "Content-Length: " + QByteArray::number(route.claimedLength) + "\r\n") +
                        route.body,
                    stop))
            WaitForPeerToClose(connection, stop);
        break;
    case Kind::Endless: {
        const QByteArray chunk(64 * 1024, 'x');
        // Without a Content-Length the body lasts until the connection closes, so the client
        // cannot tell its size beforehand.
        if (!SendAll(connection, Head(200, "OK", QByteArray()), stop))
            break;
        while (SendAll(connection, chunk, stop)) {
        }
        break;
    }
    case Kind::Silent:
        WaitForPeerToClose(connection, stop);
        break;
    }
}

} // namespace testsupport
