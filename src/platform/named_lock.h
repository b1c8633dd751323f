#pragma once

#include <QString>

namespace platform {

// A per-user lock that disappears with its holder: a lock file in the runtime folder
// ($XDG_RUNTIME_DIR/vantrel-orbilune, or a private stand-in: see RuntimeFolder), held with flock.
// It vanishes with the process that holds it, however that process ends.
class NamedLock {
public:
    enum class Mode {
        Exclusive, // one holder at a time
        Shared,    // any number of holders at once, each announcing itself
    };

    // Takes the lock when it can be had without waiting (an exclusive lock when nobody holds
    // it, a shared one when nobody holds it exclusively); isHeld() says whether that worked.
    explicit NamedLock(const QString& name, Mode mode = Mode::Exclusive);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The path of `fileName` in the runtime folder the named locks lie in, the folder made when
// missing. For files that, like the locks, belong to the user's session only.
QString RuntimeFilePath(const QString& fileName);

// True while some process holds the named lock, exclusively or shared. Never waits.
bool NamedLockExists(const QString& name);

} // namespace platform
