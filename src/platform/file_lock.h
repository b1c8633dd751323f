#pragma once

#include <QString>

#include <chrono>

namespace platform {

// How a wait for a FileLock ended.
enum class FileLockState {
    Held,       // the lock is ours
    NoLockFile, // the lock file could not be opened (or is a link): the caller goes without
    TimedOut,   // another process held it all the time the caller would wait
    Stopped,    // the process is closing (see stop_request.h): the wait was given up
};

// An exclusive advisory lock (flock) on a lock file, shared by every process of the user.
// The kernel drops it when the holder dies, so a killed process never leaves it taken; one that
// is stopped (or hangs) keeps it, which is why every wait has a limit.
class FileLock {
public:
    // Creates the lock file when missing (0600, never through a link) and waits until the lock
    // is ours, at most `patience`, and no longer once the process is asked to close.
    FileLock(const QString& lockFilePath, std::chrono::milliseconds patience);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    FileLockState state() const { return m_state; }
    bool isHeld() const { return m_state == FileLockState::Held; }

private:
    int m_fd = -1;
    FileLockState m_state = FileLockState::NoLockFile;
};

} // namespace platform
