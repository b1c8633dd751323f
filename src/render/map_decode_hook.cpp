/*
 * Holds one hook for the whole process in a function-local static, replaced by the setter and
 * called synchronously with the path.
 */
#include "render/map_decode_hook.h"

namespace render {
namespace {

MapDecodeHook& Hook() {
    static MapDecodeHook hook;
    return hook;
}

} // namespace

void SetMapDecodeHook(MapDecodeHook hook) {
    Hook() = std::move(hook);
}

void BeforeMapDecode(const QString& path) {
    if (const MapDecodeHook& hook = Hook())
        hook(path);
}

} // namespace render
