#pragma once

#include <functional>

namespace testsupport {

// Asks `sign` until it holds or `seconds` (an upper bound) pass, handling the thread's Qt
// events in between when an application object exists; whether it held. `sign` is asked once
// more at the deadline, so a sign that came late still counts.
bool WaitUntil(const std::function<bool()>& sign, double seconds);

} // namespace testsupport
