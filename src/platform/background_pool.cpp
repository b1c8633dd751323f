#include "platform/background_pool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace platform {

namespace {

void WaitForBackgroundTasks();

// The tasks may use what the application owns and what Qt tears down after it (the image
// plugins among them), so they end while the application is still whole: its destruction
// waits for them, as it does for Qt's global pool. Without an application, the program's exit
// waits.
class Pool : public QThreadPool {
public:
    Pool() { qAddPostRoutine(WaitForBackgroundTasks); }
    ~Pool() override { waitForDone(); }
};

Q_GLOBAL_STATIC(Pool, g_backgroundPool)

void WaitForBackgroundTasks() {
    if (g_backgroundPool.exists())
        g_backgroundPool->waitForDone();
}

} // namespace

QThreadPool* BackgroundPool() {
    return g_backgroundPool();
}

} // namespace platform
