/*
 * Turns sway's IPC byte stream into a reloaded() signal. The constructor connects and subscribes
 * while the socket still blocks, then lets a notifier call Read when bytes arrive. Read gathers
 * them in m_pending and takes whole messages off its front. Close ends the listening, and a
 * negative m_fd marks that state.
 */
#include "desktop/sway_reloads.h"

#include "desktop/wallpaper_sway.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace desktop {
namespace {

constexpr uint32_t kSubscribe = 2;
// The high bit marks an event, so the subscription's own reply (type 2) is dropped unread.
constexpr uint32_t kWorkspaceEvent = 0x80000000u;

} // namespace

SwayReloads::SwayReloads(const QString& socketPath, QObject* parent) : QObject(parent) {
    QString unreachable;
    m_fd = ConnectSwaySocket(socketPath, &unreachable);
    if (m_fd < 0)
        return;
    const QByteArray subscribe = SwayIpcMessage(kSubscribe, QByteArrayLiteral("[\"workspace\"]"));
    if (write(m_fd, subscribe.constData(), size_t(subscribe.size())) != subscribe.size()) {
        Close();
        return;
    }
    // Read drains the socket until EAGAIN; on a blocking one its last read would stall the event
    // loop.
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SwayReloads::Read);
}

SwayReloads::~SwayReloads() {
    Close();
}

void SwayReloads::Close() {
    // Disabled before the close, so that it never watches a descriptor number that may be reused.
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
        // Leaves only the loop: whole messages that came before the end are still handled below.
        Close(); // sway has gone
        break;
    }
    bool reload = false;
    while (m_pending.size() >= kSwayIpcHeaderSize) {
        const std::optional<SwayIpcHeader> header = ReadSwayIpcHeader(m_pending.constData());
        if (!header || header->length > (1u << 24)) {
            Close(); // not sway's protocol: nothing more can be read from it
            m_pending.clear();
            return;
        }
        const uint32_t length = header->length;
        // The rest comes with a later Read, which parses this header again.
        if (m_pending.size() < kSwayIpcHeaderSize + qsizetype(length))
            break;
        if (header->type == kWorkspaceEvent) {
            const QJsonObject event =
                QJsonDocument::fromJson(m_pending.mid(kSwayIpcHeaderSize, length)).object();
            reload |= event.value(QStringLiteral("change")).toString() == QStringLiteral("reload");
        }
        m_pending.remove(0, kSwayIpcHeaderSize + length);
    }
    // Several reloads in one batch give one signal, sent once m_pending is consistent again.
    if (reload)
        emit reloaded();
}

} // namespace desktop
