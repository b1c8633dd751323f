#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace testsupport {

// logind's part in a resume, on a private bus: it owns org.freedesktop.login1 there and sends
// PrepareForSleep as logind does before a suspend (true) and after the wake (false). Needs an
// application object.
class StandInLogind {
public:
    explicit StandInLogind(const QString& address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("stand-in logind"))),
          m_ownsName(m_bus.registerService(QStringLiteral("org.freedesktop.login1"))) {}
    ~StandInLogind() { QDBusConnection::disconnectFromBus(QStringLiteral("stand-in logind")); }
    StandInLogind(const StandInLogind&) = delete;
    StandInLogind& operator=(const StandInLogind&) = delete;

    // Connected, and the owner of logind's name.
    bool Ready() const { return m_bus.isConnected() && m_ownsName; }

    // Sends PrepareForSleep(sleeping) and waits until the bus has handled it.
    void PrepareForSleep(bool sleeping) { SendPrepareForSleep(m_bus, sleeping); }

    // The same signal from a connection that is not logind.
    static void SendPrepareForSleep(QDBusConnection& from, bool sleeping) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        signal << sleeping;
        from.send(signal);
        // The bus has passed the signal on to everyone listening before it answers.
        RoundTrip(from);
    }

    // A call to the bus and its answer: everything sent on `connection` before has been handled
    // by the bus, and everything the bus sent to it before has arrived.
    static void RoundTrip(QDBusConnection& connection) {
        connection.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    }

private:
    QDBusConnection m_bus;
    bool m_ownsName;
};

} // namespace testsupport
