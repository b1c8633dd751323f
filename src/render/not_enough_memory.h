#pragma once

#include <QString>

#include <functional>

class CVOSettings;

namespace render {

// The failure of a render that ran out of memory on the way: "Render given up: not enough
// memory."
QString NotEnoughMemoryText();

// Runs `step`; when it throws std::bad_alloc, on this thread or on one of the render's own (they
// hand what they throw on), the failure is written to the diagnostic log (with `settings`) and
// returned, and the render gives up. Empty when the step ended normally.
QString UnlessOutOfMemory(const std::function<void()>& step, const CVOSettings* settings);

} // namespace render
