#include "platform/file_lock.h"

#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using platform::FileLock;
using platform::FileLockState;
using namespace std::chrono_literals;

// A process that takes the lock at `path` and is then stopped (SIGSTOP), as an updater stopped
// half way through its step: it keeps the lock until it is killed.
class StoppedHolder {
public:
    explicit StoppedHolder(const QString& path) {
        // One process, the shell that becomes sleep, holds the lock.
        m_process.start("sh",
                        {"-c", "exec 9>\"$0\" && flock -x 9 && echo held && exec sleep 600", path});
        EXPECT_TRUE(m_process.waitForReadyRead(30000)) << "the holder never took the lock";
        ::kill(pid_t(m_process.processId()), SIGSTOP);
    }
    ~StoppedHolder() {
        m_process.kill(); // SIGKILL ends a stopped process too
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

TEST(FileLock, AStoppedHolderKeepsAWaiterNoLongerThanItsPatience) {
    const QString path = QDir::homePath() + "/.lock";
    {
        const StoppedHolder holder(path);
        const FileLock lock(path, 200ms);
        EXPECT_EQ(lock.state(), FileLockState::TimedOut);
        EXPECT_FALSE(lock.isHeld());
    }
    // Once the holder is gone, the lock is had at once.
    const FileLock lock(path, 200ms);
    EXPECT_EQ(lock.state(), FileLockState::Held);
}

TEST(FileLock, ALockFilePlantedAsALinkIsNeverFollowed) {
    const QString target = QDir::homePath() + "/precious";
    testsupport::WriteFile(target, "keep me");
    const QString path = QDir::homePath() + "/.lock";
    ASSERT_TRUE(QFile::link(target, path));
    const FileLock lock(path, 200ms);
    EXPECT_EQ(lock.state(), FileLockState::NoLockFile);
    EXPECT_EQ(testsupport::ReadFile(target), "keep me");
    // A link to nowhere creates nothing either.
    ASSERT_TRUE(QFile::remove(target));
    const FileLock dangling(path, 200ms);
    EXPECT_EQ(dangling.state(), FileLockState::NoLockFile);
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
