#pragma once

#include <QString>

namespace platform {

// A per-user lock that disappears with its holder: a lock file in the runtime folder
// ($XDG_RUNTIME_DIR/vantrel-orbilune), held with flock. It vanishes with the process that holds
// it, however that process ends.
class NamedLock {
public:
    // Takes the lock when nobody holds it; isHeld() says whether that worked.
    explicit NamedLock(const QString& name);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// True while some process holds the named lock. Never waits.
bool NamedLockExists(const QString& name);

} // namespace platform
