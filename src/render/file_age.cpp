/*
 * Opens the file and takes its last-write time from the open descriptor, so the age belongs to the
 * very file that could be opened.
 */
#include "render/file_age.h"

#include "platform/file_name.h"

#include <QFile>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace render {

std::optional<int64_t> FileAgeHours(const QString& path) {
    // O_NONBLOCK keeps the open from waiting when the path names a FIFO without a writer.
    const int fd =
        ::open(platform::FileNameBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!known)
        return std::nullopt;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    const int64_t stamp = static_cast<int64_t>(info.st_mtime);
    if (stamp > now)
        return std::nullopt;
    // 7199 seconds give 1 hour.
    return (now - stamp) / 3600;
}

} // namespace render
