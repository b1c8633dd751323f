/*
 * Answers questions about files from a fresh stat or fstat at each call, with nothing cached, so
 * an answer can be out of date as soon as it is given. The path queries share StatusOf, and both
 * identity queries share IdentityFrom, which makes their results comparable.
 */
#include "platform/file_status.h"

#include "platform/file_name.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Every failure of stat gives nothing, so a file behind a folder we may not search looks missing
// too.
std::optional<struct stat> StatusOf(const QString& path) {
    struct stat status {};
    if (path.isEmpty() || ::stat(FileNameBytes(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

FileIdentity IdentityFrom(const struct stat& status) {
    // Seconds are widened to 64 bits before multiplying: 5 s and 7 ns become 5000000007.
    return {uint64_t(status.st_dev), uint64_t(status.st_ino), int64_t(status.st_size),
            int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

} // namespace

std::optional<FileIdentity> IdentityOf(const QString& path) {
    const auto status = StatusOf(path);
    if (!status)
        return std::nullopt;
    return IdentityFrom(*status);
}

// Describes the file actually open, even if its path has since been renamed or replaced.
std::optional<FileIdentity> IdentityOfOpen(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return IdentityFrom(status);
}

bool IsFolder(const QString& path) {
    const auto status = StatusOf(path);
    return status && S_ISDIR(status->st_mode);
}

bool IsRegularFile(const QString& path) {
    const auto status = StatusOf(path);
    return status && S_ISREG(status->st_mode);
}

bool PathExists(const QString& path) {
    return StatusOf(path).has_value();
}

// Unlike the queries above, unlink does not follow a final link: the link goes and its target
// stays.
bool RemoveFile(const QString& path) {
    return !path.isEmpty() && ::unlink(FileNameBytes(path).constData()) == 0;
}

} // namespace platform
