/*
 * Opens a path for reading and keeps the descriptor only when it leads to a regular file;
 * otherwise a refusal and an error number are kept. The constructor does all the checking, and the
 * descriptor then stays with the object until TakeStream or TakeInto passes it on or the
 * destructor closes it. A process-wide observer, guarded by a mutex, hears of a file before the
 * object counts as open.
 */
#include "platform/data_file.h"

#include "platform/file_name.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::mutex g_observerLock;
std::function<void(const QString&)> g_observer;

// The observer runs with the lock held, so it must neither open a DataFile nor replace itself.
void Observe(const QString& path) {
    const std::lock_guard lock(g_observerLock);
    if (g_observer)
        g_observer(path);
}

DataFileRefusal RefusalOf(int error) {
    return error == ENOENT || error == ENOTDIR ? DataFileRefusal::Missing
                                               : DataFileRefusal::Unreadable;
}

} // namespace

DataFile::DataFile(const QString& path) {
    if (path.isEmpty())
        return;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(platform::FileNameBytes(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_error = errno;
        m_refusal = RefusalOf(m_error);
        return;
    }
    // Asked of the descriptor, not the path, so the file judged is the one later read.
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        m_error = S_ISREG(status.st_mode) ? errno : EINVAL;
        m_refusal =
            S_ISREG(status.st_mode) ? DataFileRefusal::Unreadable : DataFileRefusal::NotRegular;
        ::close(fd);
        return;
    }
    // A constructor that throws runs no destructor, so the descriptor has to be closed by hand.
    try {
        Observe(path);
    } catch (...) {
        ::close(fd); // what the observer throws leaves no descriptor open
        throw;
    }
    m_fd = fd;
    m_refusal = DataFileRefusal::None;
    m_error = 0;
}

DataFile::~DataFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::FILE* DataFile::TakeStream() {
    if (m_fd < 0)
        return nullptr;
    // When fdopen fails, the descriptor stays with this object, whose destructor still closes it.
    std::FILE* stream = ::fdopen(m_fd, "rb");
    if (stream)
        m_fd = -1;
    return stream;
}

bool DataFile::TakeInto(QFile& file) {
    if (m_fd < 0 || !file.open(m_fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    m_fd = -1;
    return true;
}

void SetDataFileOpenObserver(std::function<void(const QString&)> observer) {
    const std::lock_guard lock(g_observerLock);
    g_observer = std::move(observer);
}

} // namespace platform
