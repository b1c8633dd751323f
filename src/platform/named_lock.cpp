#include "platform/named_lock.h"

#include "platform/file_name.h"
#include "platform/runtime_folder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

// The lock file's path; empty when there is no runtime folder of ours.
QByteArray LockPath(const QString& name) {
    const QString path = RuntimeFilePath(name + QStringLiteral(".lock"));
    return path.isEmpty() ? QByteArray() : platform::FileNameBytes(path);
}

constexpr int kOpenFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;

// Opens the lock file, never through a link; with `create`, makes it when missing (as a new
// file of ours, O_EXCL). The descriptor, or -1.
int OpenLockFile(const QByteArray& path, bool create) {
    if (path.isEmpty())
        return -1;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.constData(), kOpenFlags);
        if (fd >= 0 || errno != ENOENT || !create)
            return fd;
        const int made = ::open(path.constData(), kOpenFlags | O_CREAT | O_EXCL, 0600);
        if (made >= 0 || errno != EEXIST)
            return made;
        // Another process made it meanwhile: opened again.
    }
    return -1;
}

// Opens the lock file and tries the lock without waiting; the descriptor, or -1.
int TryLock(const QString& name, bool create, int operation = LOCK_EX) {
    const int fd = OpenLockFile(LockPath(name), create);
    if (fd < 0)
        return -1;
    if (::flock(fd, operation | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString RuntimeFilePath(const QString& fileName) {
    const QString folder = RuntimeFolder();
    if (folder.isEmpty())
        return {};
    QString file = fileName;
    file.replace(u'/', u'_');
    return folder + u'/' + file;
}

NamedLock::NamedLock(const QString& name, Mode mode)
    : m_fd(TryLock(name, true, mode == Mode::Shared ? LOCK_SH : LOCK_EX)) {}

NamedLock::~NamedLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool NamedLockExists(const QString& name) {
    const int fd = OpenLockFile(LockPath(name), false);
    if (fd < 0)
        return false; // nobody ever took it
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // drops our lock if we got it
    return held;
}

} // namespace platform
