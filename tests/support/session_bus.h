#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace testsupport {

// A session bus address nothing listens at: a process given it finds no session bus at once.
// With no address at all the D-Bus library forks a helper to launch a bus, and in a sanitized
// program whose other threads are allocating, that fork's child can hang for good.
inline constexpr char kNoSessionBus[] = "unix:path=/nonexistent/vantrel-orbilune-test-bus";

// A private D-Bus session bus: dbus-daemon listening on a socket in a temporary folder, with
// DBUS_SESSION_BUS_ADDRESS naming it for the life of the object. It starts no services on
// demand, so nothing installed on the machine ever answers on it: a name is there only when a
// test put it there.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The address dbus-daemon printed, or empty when it did not start.
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    std::optional<QByteArray> m_savedAddress;
};

} // namespace testsupport
