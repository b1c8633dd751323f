#pragma once

#include "desktop/desktop_wallpaper.h"

#include <QDBusMessage>
#include <QString>

namespace desktop {

// How long a desktop's service on the session bus may take to answer one call.
inline constexpr int kDesktopBusTimeoutMs = 10000;

// Calls to a desktop's service on the D-Bus session bus during one wallpaper step. The
// connection is its own, opened at the first call on the bus that DBUS_SESSION_BUS_ADDRESS names
// then, so a bus that came up or restarted after the program started is found; it is closed
// with the object. Every call waits at most the time-out, and once a call has gone unanswered
// the later ones fail at once: a service that hangs costs one time-out per step, never more.
class DesktopBus {
public:
    explicit DesktopBus(int timeoutMs = kDesktopBusTimeoutMs) : m_timeoutMs(timeoutMs) {}
    ~DesktopBus();
    DesktopBus(const DesktopBus&) = delete;
    DesktopBus& operator=(const DesktopBus&) = delete;

    // The reply, or an error reply saying why there is none.
    QDBusMessage Call(const QDBusMessage& call);

    int timeoutMs() const { return m_timeoutMs; }

private:
    int m_timeoutMs;
    QString m_connectionName; // empty until the first call
    bool m_unanswered = false;
};

// "<error name>: <message>" of an error reply.
QString DesktopBusError(const QDBusMessage& reply);

// The step's outcome for an error reply: a refusal, or, when the service did not answer in
// time, uncertain (it may still carry the call out later).
WallpaperStatus DesktopBusFailure(const QDBusMessage& reply);

} // namespace desktop
