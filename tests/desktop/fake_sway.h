/*
 * Listens on a Unix socket in a temporary folder and serves at most one connection there, on a
 * thread that starts with the object. The thread reads one request, keeps its type and payload,
 * sends the reply and closes the connection. Those two fields are shared with the test's thread
 * without a lock, so a test lets its client talk, calls Join, and only then reads them.
 */
#pragma once

// A sway stand-in for the tests of the desktops: sway itself refuses to run as root, as the
// build machine runs the tests.

#include "desktop/wallpaper_sway.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

// A sway stand-in: answers one IPC message on a socket with `reply` and keeps what it got.
class FakeSway {
public:
    explicit FakeSway(QByteArray reply) : m_reply(std::move(reply)) {
        m_path = m_dir.path() + QStringLiteral("/sway-ipc.sock");
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(m_path);
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 1) != 0)
            throw std::runtime_error("cannot listen");
        m_thread = std::thread([this] { Serve(); });
    }
    // accept has no time-out, so this join waits until a client has connected; a test has to
    // connect once.
    ~FakeSway() {
        m_thread.join();
        ::close(m_listener);
    }
    QString path() const { return m_path; }
    uint32_t receivedType() const { return m_type; }
    QByteArray receivedPayload() const { return m_payload; }

    void Join() {
        if (m_thread.joinable())
            m_thread.join();
        // The destructor joins without a check, and joining a thread that is not joinable throws;
        // this empty thread gives it one to join.
        m_thread = std::thread([] {});
    }

private:
    // A stream socket may hand over fewer bytes than asked for, hence the loop. An empty payload
    // succeeds without a read.
    static bool ReadAll(int fd, char* data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::read(fd, data, size);
            if (n <= 0)
                return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    void Serve() {
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            return;
        // Six bytes of magic, then the payload's length and the message type, four bytes each in
        // the machine's byte order: 6 + 4 + 4 = 14.
        char header[14];
        uint32_t length = 0;
        if (ReadAll(fd, header, sizeof header)) {
            std::memcpy(&length, header + 6, 4);
            std::memcpy(&m_type, header + 10, 4);
            m_payload.resize(length);
            if (ReadAll(fd, m_payload.data(), length)) {
                const QByteArray answer = desktop::SwayIpcMessage(m_type, m_reply);
                [[maybe_unused]] ssize_t n =
                    ::write(fd, answer.constData(), static_cast<size_t>(answer.size()));
            }
        }
        ::close(fd);
    }

    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_reply;
    int m_listener = -1;
    std::thread m_thread;
    uint32_t m_type = 99;
    QByteArray m_payload;
};

} // namespace testsupport
