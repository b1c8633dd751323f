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

// Which bus a private bus stands in for: the variable that names it.
enum class BusRole {
    Session, // DBUS_SESSION_BUS_ADDRESS
    System,  // DBUS_SYSTEM_BUS_ADDRESS, where logind answers
};

// A private D-Bus bus: dbus-daemon listening on a socket in a temporary folder, with
// DBUS_SESSION_BUS_ADDRESS (or, for the system bus, DBUS_SYSTEM_BUS_ADDRESS) naming it for the
// life of the object. It starts no services on demand, so nothing installed on the machine ever
// answers on it: a name is there only when a test put it there.
class SessionBus {
public:
    explicit SessionBus(BusRole role = BusRole::Session);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The address dbus-daemon printed, or empty when it did not start.
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    const char* m_variable;
    QString m_address;
    std::optional<QByteArray> m_savedAddress;
};

} // namespace testsupport
