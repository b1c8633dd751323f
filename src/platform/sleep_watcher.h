#pragma once

#include <QObject>

namespace platform {

// Tells when the machine has woken from suspend (logind's PrepareForSleep on the system bus).
// Without a system bus or logind it reports nothing.
class SleepWatcher : public QObject {
    Q_OBJECT
public:
    explicit SleepWatcher(QObject* parent = nullptr);

signals:
    void resumed();

private slots:
    void onPrepareForSleep(bool sleeping);
};

} // namespace platform
