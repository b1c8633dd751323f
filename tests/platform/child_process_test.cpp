// The programs we start begin with no signal blocked and every signal at its default action,
// whatever the starting thread blocks or ignores (the updater blocks its termination signals);
// the detached ones run in a session of their own, are nobody's children of ours and hold none
// of our descriptors.
#include "platform/child_process.h"

#include "support/qt_printers.h"
#include "support/temp_home.h"
#include "support/wait_until.h"

#include <QDir>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A signal's action in the kernel's own form, for the system call itself.
struct KernelAction {
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    unsigned long mask;
};

// The signal state of the calling thread as the updater has it: SIGHUP, SIGINT and SIGTERM
// blocked, SIGPIPE and SIGUSR1 ignored; and the two signals the C library keeps for itself
// (32 and 33) ignored, as a parent built on another runtime can leave them (its sigaction
// refuses them, so only the system call does it). Put back at the end of the test.
class BlockedLikeTheUpdater {
public:
    BlockedLikeTheUpdater() {
        const KernelAction ignored{SIG_IGN, 0, nullptr, 0};
        for (int i = 0; i < 2; ++i)
            ::syscall(SYS_rt_sigaction, 32 + i, &ignored, &m_reserved[i], sizeof ignored.mask);
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signalNumber : {SIGHUP, SIGINT, SIGTERM})
            sigaddset(&blocked, signalNumber);
        pthread_sigmask(SIG_BLOCK, &blocked, &m_mask);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &m_pipe);
        sigaction(SIGUSR1, &ignore, &m_user);
    }
    ~BlockedLikeTheUpdater() {
        for (int i = 0; i < 2; ++i)
            ::syscall(SYS_rt_sigaction, 32 + i, &m_reserved[i], nullptr, sizeof m_reserved[i].mask);
        sigaction(SIGPIPE, &m_pipe, nullptr);
        sigaction(SIGUSR1, &m_user, nullptr);
        pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    }

private:
    KernelAction m_reserved[2]{};
    sigset_t m_mask;
    struct sigaction m_pipe {
    }, m_user{};
};

// A line of /proc/<pid>/status ("SigBlk", "SigIgn", "PPid", "NSsid"), once the process runs
// `sleep` (a program that leaves its signals as it found them).
QString StatusOf(qint64 pid, const QString& name) {
    QString value;
    testsupport::WaitUntil(
        [&] {
            if (testsupport::ReadFile(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed() !=
                "sleep")
                return false;
            const QString status = QString::fromUtf8(
                testsupport::ReadFile(QStringLiteral("/proc/%1/status").arg(pid)));
            for (const QString& line : status.split(u'\n')) {
                if (line.startsWith(name + u':'))
                    value = line.mid(name.size() + 1).trimmed();
            }
            return true;
        },
        30);
    return value;
}

const QStringList kSleep = {QStringLiteral("30")};

TEST(ChildProcess, StartsWithNoSignalBlockedOrIgnored) {
    const BlockedLikeTheUpdater blocked;

    QProcess shared;
    platform::StartClean(shared);
    shared.start(QStringLiteral("sleep"), kSleep);
    ASSERT_TRUE(shared.waitForStarted(30000));
    EXPECT_EQ(StatusOf(shared.processId(), "SigBlk"), QStringLiteral("0000000000000000"));
    EXPECT_EQ(StatusOf(shared.processId(), "SigIgn"), QStringLiteral("0000000000000000"));
    shared.kill();
    shared.waitForFinished();

    // Without the reset the child would keep what the thread blocks.
    QProcess plain;
    plain.start(QStringLiteral("sleep"), kSleep);
    ASSERT_TRUE(plain.waitForStarted(30000));
    EXPECT_NE(StatusOf(plain.processId(), "SigBlk"), QStringLiteral("0000000000000000"));
    plain.kill();
    plain.waitForFinished();

    // A descriptor of ours that would not close on exec, as a library may leave one.
    const int leaky = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaky, 3);
    const QString errors = QDir::homePath() + QStringLiteral("/detached.err");
    const qint64 pid = platform::StartDetachedClean(QStringLiteral("sleep"), kSleep, errors);
    ::close(leaky);
    ASSERT_GT(pid, 1);
    StatusOf(pid, "State");
    // Once `sleep` sleeps, its start-up (which opens the locale's files for a moment) is over.
    testsupport::WaitUntil(
        [pid] {
            const long call = testsupport::ReadFile(QStringLiteral("/proc/%1/syscall").arg(pid))
                                  .split(' ')
                                  .value(0)
                                  .toLong();
            return call == SYS_clock_nanosleep || call == SYS_nanosleep;
        },
        30);
    EXPECT_EQ(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"0", "1", "2"}))
        << "it holds only its standard input, output and error";
    EXPECT_EQ(StatusOf(pid, "SigBlk"), QStringLiteral("0000000000000000"));
    EXPECT_EQ(StatusOf(pid, "SigIgn"), QStringLiteral("0000000000000000"));
    EXPECT_NE(StatusOf(pid, "PPid").toLongLong(), qint64(::getpid())) << "it is not our child";
    EXPECT_NE(::getsid(pid_t(pid)), ::getsid(0)) << "it runs in a session of its own";
    ::kill(pid_t(pid), SIGKILL);

    EXPECT_EQ(platform::StartDetachedClean(QStringLiteral("no-such-program-here"), {}, errors), 0);
}

} // namespace
