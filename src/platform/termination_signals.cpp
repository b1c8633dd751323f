/*
 * Blocks the three signals so that they stay pending instead of ending the process, and takes them
 * from a descriptor that Qt's event loop watches. Each record read from it becomes one emitted
 * signal.
 */
#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace platform {
namespace {

// Blocking and the descriptor share this set: a signal only in the descriptor's set would still
// act in its default way.
sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void TerminationSignals::BlockEarly() {
    const sigset_t set = TerminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    BlockEarly(); // no harm when main did it already
    const sigset_t set = TerminationSet();
    m_fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

TerminationSignals::~TerminationSignals() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void TerminationSignals::readSignal() {
    signalfd_siginfo info{};
    // The descriptor is non-blocking, so the read fails once nothing is pending and the loop ends
    // instead of stalling the event loop.
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        emit terminationRequested(int(info.ssi_signo));
}

} // namespace platform
