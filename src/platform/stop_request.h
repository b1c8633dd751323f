#pragma once

#include <chrono>

namespace platform {

// The process is closing: once `grace` has passed, waits that can be given up (a lock, a map's
// decode) end at once, and later ones do not start. Asked once (a later request can only bring
// the moment forward), never taken back. Safe from any thread; not from a signal handler (the
// termination signals are taken on the main thread first).
void RequestStop(std::chrono::milliseconds grace = {});
bool StopRequested();

} // namespace platform
