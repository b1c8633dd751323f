#pragma once

namespace platform {

// The process is closing: waits that can be given up (a lock, a map's decode) end at once, and
// later ones do not start. Asked once, never taken back. Safe from any thread; not from a signal
// handler (the termination signals are taken on the main thread first).
void RequestStop();
bool StopRequested();

} // namespace platform
