#include "render/not_enough_memory.h"

#include "settings/diagnostic_log.h"

#include <new>

namespace render {

QString NotEnoughMemoryText() {
    return QStringLiteral("Render given up: not enough memory.");
}

QString UnlessOutOfMemory(const std::function<void()>& step, const CVOSettings* settings) {
    try {
        step();
        return {};
    } catch (const std::bad_alloc&) {
    }
    // Out of the handler: what the step held is freed by now, and the text can be made.
    const QString failure = NotEnoughMemoryText();
    if (settings)
        WriteLog(failure, *settings);
    return failure;
}

} // namespace render
