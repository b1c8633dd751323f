#include "platform/background_pool.h"

#include <QThreadPool>

namespace platform {

Q_GLOBAL_STATIC(QThreadPool, g_backgroundPool)

QThreadPool* BackgroundPool() {
    return g_backgroundPool();
}

} // namespace platform
