#include "platform/stop_request.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<bool> g_stopRequested{false};

} // namespace

void RequestStop() {
    g_stopRequested = true;
}

bool StopRequested() {
    return g_stopRequested.load(std::memory_order_relaxed);
}

} // namespace platform
