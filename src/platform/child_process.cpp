#include "platform/child_process.h"

#include "platform/file_name.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

// The kernel's own form of a signal's action, for the system call itself.
struct KernelSigaction {
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    unsigned long mask;
};

} // namespace

void ResetSignalsInChild() noexcept {
    // The system call itself, not the C library's sigaction: that refuses the signals the C
    // library keeps for its threads (32 and 33), which a parent built on another runtime can
    // leave ignored, and an ignored signal stays ignored across exec. SIGKILL and SIGSTOP cannot
    // be changed; the kernel refuses them, which does no harm.
    const KernelSigaction byDefault{SIG_DFL, 0, nullptr, 0};
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber)
        ::syscall(SYS_rt_sigaction, signalNumber, &byDefault, nullptr, sizeof byDefault.mask);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

void StartClean(QProcess& process, ChildSession session) {
    if (session == ChildSession::Own) {
        process.setChildProcessModifier([] {
            ResetSignalsInChild();
            ::setsid();
        });
    } else {
        process.setChildProcessModifier([] { ResetSignalsInChild(); });
    }
}

namespace {

// Reads exactly `size` bytes; false at the end of the pipe before them.
bool ReadAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A pipe whose ends close on exec.
struct Pipe {
    int fd[2] = {-1, -1};
    bool Open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
    void Close() {
        for (int& end : fd) {
            if (end >= 0)
                ::close(end);
            end = -1;
        }
    }
};

} // namespace

qint64 StartDetachedClean(const QString& program, const QStringList& arguments,
                          const QString& errorFile) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return 0;
    // Everything the children use is made here: after fork only async-signal-safe calls.
    const QByteArray file = platform::FileNameBytes(path);
    const QByteArray errorName = platform::FileNameBytes(errorFile);
    std::vector<QByteArray> words = {file};
    for (const QString& argument : arguments)
        words.push_back(platform::FileNameBytes(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    Pipe pidPipe, execPipe; // the grandchild's id; and its end at exec (an errno when it failed)
    if (!pidPipe.Open() || !execPipe.Open()) {
        pidPipe.Close();
        execPipe.Close();
        return 0;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ResetSignalsInChild();
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open("/dev/null", O_WRONLY);
            const int err = ::open(errorName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
                ::dup2(err, 2) < 0) {
                const int why = errno;
                (void)!::write(execPipe.fd[1], &why, sizeof why);
                ::_exit(127);
            }
            // A program that outlives us holds none of our descriptors (a library's socket
            // or file that lacks close-on-exec): each closes at exec.
            ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            ::execv(file.constData(), argv.data());
            const int why = errno;
            (void)!::write(execPipe.fd[1], &why, sizeof why);
            ::_exit(127);
        }
        (void)!::write(pidPipe.fd[1], &grandchild, sizeof grandchild);
        ::_exit(0);
    }
    ::close(pidPipe.fd[1]);
    pidPipe.fd[1] = -1;
    ::close(execPipe.fd[1]);
    execPipe.fd[1] = -1;
    pid_t pid = -1;
    const bool gotPid = child > 0 && ReadAll(pidPipe.fd[0], &pid, sizeof pid) && pid > 0;
    // The end of the pipe without a word: the program runs.
    int why = 0;
    const bool execFailed = gotPid && ReadAll(execPipe.fd[0], &why, sizeof why);
    pidPipe.Close();
    execPipe.Close();
    if (child > 0) {
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    return gotPid && !execFailed ? pid : 0;
}

} // namespace platform
