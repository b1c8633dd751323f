#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending) into a Qt signal on the thread that
// made the object, so that a program can close the orderly way from its event loop.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Blocks the three signals for the process. Call it first thing in main, before any thread
    // is started: a thread that does not block them would be killed by them instead.
    static void BlockEarly();

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace platform
