/*
 * Picks the folder anew on each call from the environment: first a candidate below the runtime
 * directory, then one below the cache folder. Both go through the same make-then-check step, and
 * an empty string carries failure from step to step up to the caller. The only state kept between
 * calls is the flag that limits the message to one.
 */
#include "platform/runtime_folder.h"

#include "platform/file_name.h"
#include "platform/own_folder.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A real folder owned by the user that no one else may enter.
bool IsPrivate(const QString& path) {
    struct stat status {};
    // lstat looks at a link itself, so a link to a private folder fails S_ISDIR. Mode 0750 leaves
    // 0050 under the mask and is refused; 0700 leaves 0.
    return !path.isEmpty() && ::lstat(platform::FileNameBytes(path).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Our folder below `parent`, made and checked; empty when it is not ours.
QString OwnFolderIn(const QString& parent, const QString& name) {
    const QString folder = parent + u'/' + name;
    // Checked after the making, so that whatever now stands at the path is judged.
    return MakeOwnFolder(folder) && IsPrivate(folder) ? folder : QString();
}

QString CacheFolder() {
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset, empty or relative value fails this test and HOME decides.
    if (QDir::isAbsolutePath(cache))
        return cache;
    const QString home = qEnvironmentVariable("HOME");
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
}

} // namespace

QString RuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && IsPrivate(runtime)) {
        const QString folder = OwnFolderIn(runtime, QStringLiteral("vantrel-orbilune"));
        if (!folder.isEmpty())
            return folder;
    }
    const QString cache = CacheFolder();
    const QString fallback = cache.isEmpty()
                                 ? QString()
                                 : OwnFolderIn(cache, QStringLiteral("vantrel-orbilune/runtime"));
    static std::once_flag said;
    // Later calls still return their own fallback, but print nothing even if it differs.
    std::call_once(said, [&] {
        const QByteArray named = runtime.isEmpty()
                                     ? QByteArray("is not set")
                                     : "(" + platform::ReadableFileNames(runtime).toUtf8() +
                                           ") is not a private folder of yours";
        if (fallback.isEmpty())
            std::fprintf(stderr,
                         "vantrel-orbilune: XDG_RUNTIME_DIR %s, and no private folder can be made "
                         "in the cache folder: no locks are taken.\n",
                         named.constData());
        else
            std::fprintf(stderr, "vantrel-orbilune: XDG_RUNTIME_DIR %s; locks are kept in %s.\n",
                         named.constData(),
                         platform::ReadableFileNames(fallback).toUtf8().constData());
    });
    return fallback;
}

} // namespace platform
