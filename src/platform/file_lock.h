#pragma once

#include <QString>

namespace platform {

// An exclusive advisory lock (flock) on a lock file, shared by every process of the user.
// The kernel drops it when the holder dies, so a killed process never leaves it taken.
class FileLock {
public:
    // Creates the lock file when missing and waits until the lock is ours.
    explicit FileLock(const QString& lockFilePath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock file could not be opened: the caller then goes without the lock.
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace platform
