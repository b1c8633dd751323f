#pragma once

class QThreadPool;

namespace platform {

// The threads for slow work handed off the window's thread (decoding a preview, letting a
// series' maps go). Not Qt's global pool: Qt converts and scales images on the window's thread
// with the global pool's threads and waits for them, so a slow task there would stall painting.
// The application's end waits for its tasks (or, without one, the program's exit).
QThreadPool* BackgroundPool();

} // namespace platform
