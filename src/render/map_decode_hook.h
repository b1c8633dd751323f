#pragma once

#include <QString>

#include <functional>

namespace render {

// What runs before each map a MapCache decodes, on the thread that decodes it, with the map's
// path: lets a test hold a decode or see where it runs. Nothing by default. Set it only while no
// cache decodes.
using MapDecodeHook = std::function<void(const QString& path)>;
void SetMapDecodeHook(MapDecodeHook hook);

// Runs the hook, if one is set.
void BeforeMapDecode(const QString& path);

} // namespace render
