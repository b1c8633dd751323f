#pragma once

#include "render/screen_layout.h"

#include <cstdint>
#include <vector>

namespace render {

// What the "Monitors" setting asks of several monitors.
enum class MonitorMode : uint32_t {
    PrimaryOnly = 0, // the primary monitor's picture on every monitor
    EachOwn = 1,     // each monitor its own whole Earth at its own size
    Spanned = 2,     // one Earth across the whole desktop, each monitor showing its part
};

// One picture a live render draws, and the monitors that show it.
struct PictureJob {
    ScreenFacts facts;            // its size, labels' pixel ratio and panel
    std::vector<size_t> monitors; // indices into the layout's monitors
};

// The pictures a live render draws for a layout. Monitors that would get the same picture (the
// same size, pixel ratio and panel) share one, so that each size is drawn once.
struct MonitorPlan {
    std::vector<PictureJob> jobs; // the first holds the primary monitor
    bool perMonitor = false;      // the monitors get pictures of their own (or parts of one)
    bool spanned = false;         // one picture of the layout's bounds, cut into the monitors
};

MonitorPlan PlanMonitorPictures(MonitorMode mode, const ScreenLayout& layout);

} // namespace render
