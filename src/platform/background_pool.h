#pragma once

class QThreadPool;

namespace platform {

// The threads for slow work handed off the window's thread (decoding a preview, letting a
// series' maps go). Not Qt's global pool: Qt converts and scales images on the window's thread
// with the global pool's threads and waits for them, so a slow task there would stall painting.
// The program's exit waits for its tasks.
QThreadPool* BackgroundPool();

} // namespace platform
