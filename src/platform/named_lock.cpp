#include "platform/named_lock.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

QByteArray LockPath(const QString& name) {
    return RuntimeFilePath(name + QStringLiteral(".lock")).toLocal8Bit();
}

// Opens the lock file and tries the lock without waiting; the descriptor, or -1.
int TryLock(const QString& name, bool create, int operation = LOCK_EX) {
    const int fd =
        ::open(LockPath(name).constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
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
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    folder += QStringLiteral("/vantrel-orbilune");
    QDir().mkpath(folder);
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
    const int fd = ::open(LockPath(name).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false; // nobody ever took it
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd); // drops our lock if we got it
    return held;
}

} // namespace platform
