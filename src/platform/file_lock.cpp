#include "platform/file_lock.h"

#include "platform/file_name.h"
#include "platform/stop_request.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// How often a busy lock is tried again, and the closing of the process looked for.
constexpr std::chrono::milliseconds kRetry{25};

} // namespace

FileLock::FileLock(const QString& lockFilePath, std::chrono::milliseconds patience) {
    m_fd = ::open(platform::FileNameBytes(lockFilePath).constData(),
                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (m_fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_state = FileLockState::Held;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (StopRequested()) {
            m_state = FileLockState::Stopped;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            m_state = FileLockState::TimedOut;
            break;
        }
        std::this_thread::sleep_for(kRetry);
    }
    ::close(m_fd);
    m_fd = -1;
}

FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor releases the lock
}

} // namespace platform
