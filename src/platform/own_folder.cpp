#include "platform/own_folder.h"

#include "platform/file_name.h"

#include <QDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr mode_t kOwnMode = S_IRWXU;

// Makes one folder whose parent is there; false when it cannot be had as a real folder.
bool MakeOne(const QByteArray& path) {
    if (::mkdir(path.constData(), kOwnMode) == 0)
        return ::chmod(path.constData(), kOwnMode) == 0; // the umask may have taken bits off
    if (errno != EEXIST)
        return false;
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return false;
    // A link to a folder is followed only above our own folders (a home on another disk).
    struct stat followed {};
    return S_ISDIR(status.st_mode) ||
           (S_ISLNK(status.st_mode) && ::stat(path.constData(), &followed) == 0 &&
            S_ISDIR(followed.st_mode));
}

} // namespace

bool MakeOwnFolder(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(clean))
        return false;
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    QString at;
    for (const QString& part : parts) {
        at += u'/' + part;
        if (!MakeOne(platform::FileNameBytes(at)))
            return false;
    }
    const QByteArray name = platform::FileNameBytes(clean);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    if (status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        ::chmod(name.constData(), kOwnMode);
    return true;
}

} // namespace platform
