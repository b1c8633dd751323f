/*
 * Emits endedUnasked when a swaybg process ends while the list still names it. The constructor
 * watches the list's folder, and each change there runs FollowListed, which matches m_followed to
 * the list and to the running processes and gives new ones a pidfd with a notifier. A notifier
 * that fires leads to Ended, which forgets the process and then reads the list again to decide
 * whether to report it.
 */
#include "desktop/swaybg_ends.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>

#include <algorithm>

#include <sys/syscall.h>
#include <unistd.h>

namespace desktop {
namespace {

// A descriptor that becomes readable when the process ends; -1 when there is none (a kernel
// before 5.3, or the process is gone).
int OpenPidfd(qint64 pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    (void)pid;
    return -1;
#endif
}

} // namespace

SwaybgEnds::SwaybgEnds(QObject* parent) : QObject(parent) {
    const QString list = SwaybgListPath();
    if (list.isEmpty())
        return;
    // The list is replaced whole, so its folder is what tells of a new one.
    m_folder = new QFileSystemWatcher({QFileInfo(list).path()}, this);
    connect(m_folder, &QFileSystemWatcher::directoryChanged, this, &SwaybgEnds::FollowListed);
    FollowListed();
}

SwaybgEnds::~SwaybgEnds() {
    for (Followed& followed : m_followed)
        Drop(followed);
}

void SwaybgEnds::Drop(Followed& followed) {
    // The notifier goes before its descriptor is closed; otherwise it would still watch a number
    // that the next opened file may get.
    delete followed.notifier;
    followed.notifier = nullptr;
    if (followed.pidfd >= 0)
        close(followed.pidfd);
    followed.pidfd = -1;
}

void SwaybgEnds::FollowListed() {
    const std::vector<SwaybgProcess> listed = ListedSwaybgs();
    // Those no longer listed are no longer followed.
    for (auto followed = m_followed.begin(); followed != m_followed.end();) {
        if (std::find(listed.begin(), listed.end(), followed->process) == listed.end()) {
            Drop(*followed);
            followed = m_followed.erase(followed);
        } else {
            ++followed;
        }
    }
    const std::vector<SwaybgProcess> running = RunningSwaybgs();
    for (const SwaybgProcess& process : running) {
        const bool known = std::any_of(m_followed.begin(), m_followed.end(),
                                       [&](const Followed& f) { return f.process == process; });
        // FollowListed runs at each folder change, so without this check a process would get a
        // second pidfd and could be reported twice.
        if (known)
            continue;
        const int pidfd = OpenPidfd(process.pid);
        if (pidfd < 0)
            continue;
        auto* notifier = new QSocketNotifier(pidfd, QSocketNotifier::Read, this);
        // The lambda keeps the descriptor, not a reference to the entry, because m_followed moves
        // its entries when it grows or erases.
        connect(notifier, &QSocketNotifier::activated, this, [this, pidfd] { Ended(pidfd); });
        m_followed.push_back({process, pidfd, notifier});
    }
}

void SwaybgEnds::Ended(int pidfd) {
    const auto followed = std::find_if(m_followed.begin(), m_followed.end(),
                                       [&](const Followed& f) { return f.pidfd == pidfd; });
    if (followed == m_followed.end())
        return;
    // Copied, since erase destroys the entry before the list is searched.
    const SwaybgProcess process = followed->process;
    Drop(*followed);
    m_followed.erase(followed);
    const std::vector<SwaybgProcess> listed = ListedSwaybgs();
    if (std::find(listed.begin(), listed.end(), process) != listed.end())
        emit endedUnasked();
}

} // namespace desktop
