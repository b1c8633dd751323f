/*
 * Replaces a file by filling a new one beside it and renaming that over the target. Open creates
 * the temporary file, Commit flushes and renames it, and Cancel, also run by the destructor,
 * removes it. A non-empty m_temporary marks a file that still has to be renamed or deleted.
 */
#include "platform/replacement_file.h"

#include "platform/file_name.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Tries of a name for the file beside the target, each with six characters of its own.
constexpr int kNameTries = 100;

QByteArray RandomTail() {
    // The bound is one less than the array's size, which leaves out the string's null.
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray tail(".", 1);
    for (int i = 0; i < 6; ++i)
        tail += kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))];
    return tail;
}

// Syncing the folder makes the rename itself last through a crash. It is a best effort: a failure
// is not reported. "/b/a" gives "/b", "/a" gives "/" and "a" gives ".".
void SyncFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

ReplacementFile::~ReplacementFile() {
    Cancel();
}

// Reads errno, so it must come right after the failing call, or after errno is set by hand.
bool ReplacementFile::Fail() {
    m_permissionDenied = errno == EACCES || errno == EPERM || errno == EROFS;
    m_error = qt_error_string(errno);
    return false;
}

bool ReplacementFile::Open() {
    m_target = FileNameBytes(m_path);
    if (m_target.isEmpty()) {
        errno = ENOENT;
        return Fail();
    }
    struct stat status {};
    const bool there = ::lstat(m_target.constData(), &status) == 0;
    if (there && S_ISDIR(status.st_mode)) {
        errno = EISDIR; // never to be replaced by a file
        return Fail();
    }
    // Removes the link itself, not the file it points to.
    if (there && S_ISLNK(status.st_mode) && ::unlink(m_target.constData()) != 0)
        return Fail();
    int fd = -1;
    for (int i = 0; i < kNameTries && fd < 0; ++i) {
        m_temporary = m_target + RandomTail();
        fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        // Only a name already taken is worth another try.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        m_temporary.clear();
        return Fail();
    }
    // Keeps the old file's permissions, whatever the umask: 0640 stays 0640.
    if (there && S_ISREG(status.st_mode))
        ::fchmod(fd, status.st_mode & 07777);
    // Once this succeeds, m_file owns the descriptor and closes it.
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(m_temporary.constData());
        m_temporary.clear();
        errno = EIO;
        return Fail();
    }
    return true;
}

bool ReplacementFile::Commit() {
    if (m_temporary.isEmpty() || !m_file.isOpen()) {
        errno = EBADF;
        return Fail();
    }
    // Zeroed so that an older error is not mistaken for this one; the value is saved before
    // close() can change it.
    errno = 0;
    const bool flushed = m_file.flush() && ::fsync(m_file.handle()) == 0;
    const int flushErrno = errno != 0 ? errno : EIO;
    m_file.close();
    if (!flushed || m_file.error() != QFileDevice::NoError) {
        errno = flushErrno;
        Fail();
        Cancel();
        return false;
    }
    if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
        Fail();
        Cancel();
        return false;
    }
    // Forgotten after the rename, so that a later Cancel has nothing to delete.
    m_temporary.clear();
    SyncFolderOf(m_target);
    return true;
}

void ReplacementFile::Cancel() {
    m_file.close();
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

} // namespace platform
