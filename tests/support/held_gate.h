#pragma once

#include "platform/background_pool.h"

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace testsupport {

// A gate where a worker thread waits until the test opens it: a test holds a decode or a drawing
// exactly where it wants, without sleeping. The wait has an upper bound, so that code that waits
// for the held worker fails a test (the worker no longer Holding() when it should) instead of
// hanging it. When the gate goes it opens, and waits (bounded) for the tasks of the
// background pool, which may be on their way to it: declare it before what its
// workers use.
class HeldGate {
public:
    explicit HeldGate(std::chrono::milliseconds bound = std::chrono::seconds(15))
        : m_bound(bound) {}
    HeldGate(const HeldGate&) = delete;
    HeldGate& operator=(const HeldGate&) = delete;
    ~HeldGate() {
        Open();
        platform::BackgroundPool()->waitForDone(30'000);
    }

    // On the worker: waits until Open() or the bound; true when opened.
    bool Pass() {
        std::unique_lock lock(m_mutex);
        m_reached = true;
        ++m_holding;
        const bool opened = m_opened.wait_for(lock, m_bound, [this] { return m_open; });
        --m_holding;
        m_passed = true;
        return opened;
    }
    // Lets every worker through, now and later.
    void Open() {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }
    // Whether a worker has come to the gate, and whether one waits at it now.
    bool Reached() const {
        const std::lock_guard lock(m_mutex);
        return m_reached;
    }
    bool Holding() const {
        const std::lock_guard lock(m_mutex);
        return m_holding > 0;
    }
    // Whether a worker has gone through, opened or tired of waiting.
    bool Passed() const {
        const std::lock_guard lock(m_mutex);
        return m_passed;
    }

private:
    std::chrono::milliseconds m_bound;
    mutable std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
    bool m_reached = false;
    bool m_passed = false;
    int m_holding = 0;
};

} // namespace testsupport
