#include "cli/interruption.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t g_signal = 0;

void RecordInterruption(int signalNumber) {
    g_signal = signalNumber;
}

} // namespace

void CatchInterruptions() {
    struct sigaction action {};
    action.sa_handler = RecordInterruption;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on; the handler is used once, then the default applies.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
}

int InterruptionSignal() {
    return g_signal;
}
