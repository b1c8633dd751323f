#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace testsupport {
namespace {

// Between two looks: short against every time-out, long enough to leave the cores to the
// processes the tests wait for.
constexpr int kStepMs = 20;

} // namespace

bool WaitUntil(const std::function<bool()>& sign, double seconds) {
    const QDeadlineTimer deadline(qint64(seconds * 1000));
    while (!sign()) {
        if (deadline.hasExpired())
            return sign();
        if (QCoreApplication::instance()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, kStepMs);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QThread::msleep(kStepMs);
    }
    return true;
}

} // namespace testsupport
