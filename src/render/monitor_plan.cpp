/*
 * Turns the monitor mode and the layout into the list of pictures to draw, with the monitors that
 * show them. A lone monitor is treated as primary-only whatever the mode. Spanning makes one
 * picture of the layout's bounds; otherwise monitors with equal facts are grouped.
 */
#include "render/monitor_plan.h"

#include <algorithm>

namespace render {
namespace {

bool SamePicture(const ScreenFacts& a, const ScreenFacts& b) {
    return a.size == b.size && a.pixelRatio == b.pixelRatio && a.panelAlongTop == b.panelAlongTop;
}

} // namespace

MonitorPlan PlanMonitorPictures(MonitorMode mode, const ScreenLayout& layout) {
    MonitorPlan plan;
    if (layout.monitors.size() <= 1 || mode == MonitorMode::PrimaryOnly) {
        plan.jobs.push_back({layout.PrimaryFacts(), {}});
        for (size_t i = 0; i < layout.monitors.size(); ++i)
            plan.jobs.front().monitors.push_back(i);
        return plan;
    }
    plan.perMonitor = true;
    if (mode == MonitorMode::Spanned) {
        plan.spanned = true;
        const MonitorFacts& primary = layout.Primary();
        PictureJob whole{{layout.Bounds().size(), primary.panelAlongTop, primary.pixelRatio}, {}};
        for (size_t i = 0; i < layout.monitors.size(); ++i)
            whole.monitors.push_back(i);
        plan.jobs.push_back(whole);
        return plan;
    }
    // Monitor 0 opens the first job. Monitors of 1920, 2560 and 1920 columns, otherwise alike,
    // give two jobs: {0, 2} and {1}.
    for (size_t i = 0; i < layout.monitors.size(); ++i) {
        const ScreenFacts facts = layout.monitors[i].Facts();
        auto job = std::find_if(plan.jobs.begin(), plan.jobs.end(),
                                [&](const PictureJob& j) { return SamePicture(j.facts, facts); });
        if (job == plan.jobs.end())
            plan.jobs.push_back({facts, {i}});
        else
            job->monitors.push_back(i);
    }
    return plan;
}

} // namespace render
