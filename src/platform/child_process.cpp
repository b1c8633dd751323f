#include "platform/child_process.h"

#include <QProcess>

#include <csignal>
#include <unistd.h>

namespace platform {

void ResetSignalsInChild() noexcept {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    // SIGKILL and SIGSTOP cannot be changed; sigaction refuses them and the numbers that are
    // no signal, which does no harm.
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber)
        sigaction(signalNumber, &byDefault, nullptr);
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

} // namespace platform
