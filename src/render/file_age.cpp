/*
 * Measures a file's age through an open descriptor, so a file that cannot be opened for reading
 * has no age.
 */
#include "render/file_age.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace render {

std::optional<int64_t> FileAgeHours(const QString& path) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!known)
        return std::nullopt;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // 7199 seconds give 1 hour; a time 1800 seconds ahead gives 0.
    return (now - static_cast<int64_t>(info.st_mtime)) / 3600;
}

} // namespace render
