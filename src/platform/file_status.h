#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// What tells one version of a file from another: the file itself (its device and inode) and
// its size and modification time. A file replaced by another (renamed over) is another file;
// a file written again in place changes its size or its time.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0; // since the epoch
    bool operator==(const FileIdentity&) const = default;
};

// The status of the file a path names (links followed), asked of the file system by the path's
// own bytes (see file_name.h). Nothing when there is no such file.
std::optional<FileIdentity> IdentityOf(const QString& path);
std::optional<FileIdentity> IdentityOfOpen(int fd);
bool IsFolder(const QString& path);
bool IsRegularFile(const QString& path);
bool PathExists(const QString& path);

// Removes the file (not a folder) at `path`; false, with errno set, when it cannot.
bool RemoveFile(const QString& path);

} // namespace platform
