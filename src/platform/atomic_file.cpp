/*
 * Replaces files through a temporary one and clears away the temporaries of interrupted writers.
 * Both entry points first resolve the path to the file its links end at, so they work in the same
 * folder and agree on the temporary's name: the target's name, the suffix and six characters. The
 * helpers report failure through errno, which must reach ErrnoText unchanged.
 */
#include "platform/atomic_file.h"

#include "platform/file_name.h"

#include <QByteArrayList>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const char kTemporarySuffix[] = ".tmp-";

QString ErrnoText(const char* what) {
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), qt_error_string(errno));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes: if 4096 of 10000 are taken, the loop goes on
        // with the other 5904.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The file a path names: symbolic links followed to their target (which need not exist yet),
// so that a link, as dotfile managers make them, stays a link. Empty after too many links.
QByteArray FinalTarget(QByteArray path) {
    for (int links = 0; links < 40; ++links) { // the kernel's own limit for one path
        struct stat info {};
        // A path that does not exist ends the search as a plain file does, so a new file can be
        // created there.
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.constData(), target.data(), target.size());
        // readlink cuts a long target without an error, so a completely filled buffer is treated
        // as cut off.
        if (size < 0 || size >= target.size())
            return QByteArray();
        target.truncate(size);
        // A relative target counts from the link's own folder: /home/u/a pointing to dots/a gives
        // /home/u/dots/a.
        if (!target.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            target.prepend(slash < 0 ? QByteArray() : path.left(slash + 1));
        }
        path = target;
    }
    errno = ELOOP;
    return QByteArray();
}

// The folder part of the path `path` ("." for a bare name).
QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// Flushes the folder entry, so that the rename itself survives a power loss. Failure is ignored
// because the new file is already in place.
void SyncFolderOf(const QByteArray& path) {
    const QByteArray folder = FolderOf(path);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool WriteFileAtomically(const QString& path, std::string_view bytes, QString* error) {
    const QByteArray target = FinalTarget(FileNameBytes(path));
    if (target.isEmpty()) {
        if (error)
            *error = ErrnoText("cannot follow its symbolic link");
        return false;
    }
    // A file that nobody may write was made so on purpose: it is left alone.
    mode_t mode = 0600;
    struct stat info {};
    if (::stat(target.constData(), &info) == 0) {
        mode = info.st_mode & 07777;
        // Checked explicitly because rename needs write permission on the folder, not on the file
        // it replaces.
        if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            if (error)
                *error = QStringLiteral("it is read-only (mode %1)").arg(mode, 4, 8, QChar(u'0'));
            return false;
        }
    }
    // Being in the target's folder keeps both names on one file system, which rename requires.
    QByteArray temporary = target + kTemporarySuffix + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = ErrnoText("cannot create a temporary file");
        return false;
    }
    ::fchmod(fd, mode);

    const bool written = WriteAll(fd, bytes);
    // Saved at once, since fsync and close may overwrite errno; the message then names the first
    // step that failed.
    const int writeErrno = errno;
    const bool synced = written && ::fsync(fd) == 0;
    const int syncErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !synced || !closed) {
        errno = !written ? writeErrno : (!synced ? syncErrno : errno);
        if (error)
            *error = ErrnoText("cannot write the temporary file");
        ::unlink(temporary.constData());
        return false;
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        if (error)
            *error = ErrnoText("cannot rename the temporary file");
        ::unlink(temporary.constData());
        return false;
    }
    SyncFolderOf(target);
    return true;
}

void RemoveStaleTemporaries(const QString& path) {
    const QByteArray target = FinalTarget(FileNameBytes(path));
    if (target.isEmpty())
        return;
    const QByteArray folder = FolderOf(target);
    const QByteArray stale = target.mid(target.lastIndexOf('/') + 1) + kTemporarySuffix;
    DIR* listing = ::opendir(folder.constData());
    if (!listing)
        return;
    const int at = ::dirfd(listing);
    // The names go first and are removed after, so that the listing is not read as it changes.
    QByteArrayList names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        // For aurora.json the prefix has 16 characters, so only names of exactly 22 match.
        if (name.size() == stale.size() + 6 && name.startsWith(stale))
            names << name;
    }
    for (const QByteArray& name : names) {
        struct stat status {};
        // The entry itself is examined, not what a link points to, and folders are left alone.
        if (::fstatat(at, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISDIR(status.st_mode))
            ::unlinkat(at, name.constData(), 0);
    }
    ::closedir(listing);
}

} // namespace platform
