#include "desktop/sway_reloads.h"

#include "desktop/wallpaper_sway.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop {
namespace {

constexpr uint32_t kSubscribe = 2;
constexpr uint32_t kWorkspaceEvent = 0x80000000u;
constexpr int kHeaderSize = 14; // "i3-ipc", the payload's length, its type

// A connected stream socket to `path`; -1 when there is none.
int Connect(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    sockaddr_un address{};
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

SwayReloads::SwayReloads(const QString& socketPath, QObject* parent) : QObject(parent) {
    m_fd = Connect(socketPath);
    if (m_fd < 0)
        return;
    const QByteArray subscribe = SwayIpcMessage(kSubscribe, QByteArrayLiteral("[\"workspace\"]"));
    if (write(m_fd, subscribe.constData(), size_t(subscribe.size())) != subscribe.size()) {
        Close();
        return;
    }
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SwayReloads::Read);
}

SwayReloads::~SwayReloads() {
    Close();
}

void SwayReloads::Close() {
    if (m_notifier)
        m_notifier->setEnabled(false);
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

void SwayReloads::Read() {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(m_fd, buffer, sizeof(buffer));
        if (got > 0) {
            m_pending.append(buffer, got);
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        Close(); // sway has gone
        break;
    }
    bool reload = false;
    while (m_pending.size() >= kHeaderSize) {
        uint32_t length = 0, type = 0;
        std::memcpy(&length, m_pending.constData() + 6, 4);
        std::memcpy(&type, m_pending.constData() + 10, 4);
        if (!m_pending.startsWith("i3-ipc") || length > (1u << 24)) {
            Close(); // not sway's protocol: nothing more can be read from it
            m_pending.clear();
            return;
        }
        if (m_pending.size() < kHeaderSize + qsizetype(length))
            break;
        if (type == kWorkspaceEvent) {
            const QJsonObject event =
                QJsonDocument::fromJson(m_pending.mid(kHeaderSize, length)).object();
            reload |= event.value(QStringLiteral("change")).toString() == QStringLiteral("reload");
        }
        m_pending.remove(0, kHeaderSize + length);
    }
    if (reload)
        emit reloaded();
}

} // namespace desktop
