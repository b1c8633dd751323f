#pragma once

#include "platform/background_pool.h"

#include <QThreadPool>

#include <memory>

namespace platform {

// Destroys `object` on a thread of BackgroundPool() and returns at once: for an object
// whose destructor may wait (for a decode still running, say) and whose owner must not. The
// pool, and so the program's exit, waits for it.
template <class T> void DestroyInBackground(std::unique_ptr<T> object) {
    if (!object)
        return;
    // The raw pointer is deleted by the task alone, whichever copy of it the pool runs.
    BackgroundPool()->start([doomed = object.release()] { delete doomed; });
}

} // namespace platform
