/*
 * Sends blocking calls over a private session bus connection and turns their error replies into
 * wallpaper outcomes. Call opens the connection on first use and remembers a time-out in
 * m_unanswered, which ends later calls early. DesktopBusFailure then reads the reply's error name
 * to tell a time-out, which is uncertain, from a refusal.
 */
#include "desktop/desktop_bus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QtGlobal>

#include <atomic>
#include <cerrno>

namespace desktop {
namespace {

// Qt finds connections by name, so the count gives each new connection a name of its own: the
// first ends in 1, the next in 2.
std::atomic<int> g_connections{0};

bool IsTimeOut(const QDBusMessage& reply) {
    const QString name = reply.errorName();
    return name == QDBusError::errorString(QDBusError::NoReply) ||
           name == QDBusError::errorString(QDBusError::Timeout);
}

} // namespace

DesktopBus::~DesktopBus() {
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

QDBusMessage DesktopBus::Call(const QDBusMessage& call) {
    // This also answers with NoReply, so DesktopBusFailure reports the skipped call as uncertain
    // too.
    if (m_unanswered)
        return call.createErrorReply(
            QDBusError::NoReply,
            QStringLiteral("%1 did not answer an earlier call; not asked again.")
                .arg(call.service()));
    // The name stays set even when connecting fails, so one object tries to connect only once.
    if (m_connectionName.isEmpty()) {
        m_connectionName = QStringLiteral("vantrel-orbilune-desktop-%1").arg(++g_connections);
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        if (address.isEmpty())
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
        else
            QDBusConnection::connectToBus(address, m_connectionName);
    }
    QDBusConnection bus(m_connectionName);
    if (!bus.isConnected())
        return call.createErrorReply(
            QDBusError::Disconnected,
            QStringLiteral("No D-Bus session bus: %1").arg(bus.lastError().message()));
    const QDBusMessage reply = bus.call(call, QDBus::Block, m_timeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage && IsTimeOut(reply)) {
        m_unanswered = true;
        return call.createErrorReply(QDBusError::NoReply,
                                     QStringLiteral("%1 did not answer %2 within %3 s.")
                                         .arg(call.service(), call.member())
                                         .arg(m_timeoutMs / 1000.0));
    }
    return reply;
}

QString DesktopBusError(const QDBusMessage& reply) {
    return QStringLiteral("%1: %2").arg(reply.errorName(), reply.errorMessage());
}

WallpaperStatus DesktopBusFailure(const QDBusMessage& reply) {
    if (IsTimeOut(reply))
        return WallpaperStatus::CannotTell(-ETIMEDOUT, DesktopBusError(reply));
    return WallpaperStatus::Failure(-EIO, DesktopBusError(reply));
}

} // namespace desktop
