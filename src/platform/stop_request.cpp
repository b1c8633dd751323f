#include "platform/stop_request.h"

#include <atomic>
#include <limits>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// When waits are to end, in the clock's ticks; the largest value while no stop is asked.
std::atomic<Clock::rep> g_stopAt{std::numeric_limits<Clock::rep>::max()};

} // namespace

void RequestStop(std::chrono::milliseconds grace) {
    const Clock::rep at =
        std::chrono::duration_cast<Clock::duration>((Clock::now() + grace).time_since_epoch())
            .count();
    Clock::rep current = g_stopAt.load();
    while (at < current && !g_stopAt.compare_exchange_weak(current, at)) {
    }
}

bool StopRequested() {
    const Clock::rep at = g_stopAt.load(std::memory_order_relaxed);
    return at != std::numeric_limits<Clock::rep>::max() &&
           Clock::now().time_since_epoch().count() >= at;
}

} // namespace platform
