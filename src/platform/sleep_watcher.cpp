/*
 * Subscribes to logind's sleep signal on construction and passes on only the half that reports
 * waking.
 */
#include "platform/sleep_watcher.h"

#include <QDBusConnection>

namespace platform {

SleepWatcher::SleepWatcher(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                this, SLOT(onPrepareForSleep(bool)));
}

void SleepWatcher::onPrepareForSleep(bool sleeping) {
    // The signal comes twice for each suspend: with true before the machine sleeps and with false
    // after it wakes.
    if (!sleeping)
        emit resumed();
}

} // namespace platform
