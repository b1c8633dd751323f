#include "desktop/wallpaper_wlroots.h"

#include "desktop/compositor_outputs.h"
#include "desktop/swaybg_client.h"
#include "desktop/tool_command.h"

#include <algorithm>

namespace desktop {

CompositorOutputs AskWlrRandrOutputs() {
    const QString wlrRandr = QStringLiteral("wlr-randr");
    const ToolRun json = RunTool(wlrRandr, {QStringLiteral("--json")});
    if (json.end == ToolEnd::NotStarted)
        return {{}, json.Failure(wlrRandr)};
    if (json.Ok())
        return {WlrRandrOutputsFromJson(json.out), QString()};
    // Older wlr-randr knows no --json: its plain listing serves then.
    const ToolRun text = RunTool(wlrRandr, {});
    if (!text.Ok())
        return {{}, text.Failure(wlrRandr)};
    return {WlrRandrOutputsFromText(text.out), QString()};
}

namespace {

// The outputs to draw on: the enabled ones. wlroots' headless outputs are listed disabled and
// without a mode in use even while they show, so a listing in which no output has a mode in
// use tells nothing of their state: then every output it names. Without a listing, "*".
QStringList DrawnOutputs(const CompositorOutputs& answer) {
    QStringList names = answer.EnabledNames();
    const bool stateUnknown =
        std::none_of(answer.outputs.begin(), answer.outputs.end(),
                     [](const CompositorOutput& output) { return !output.size.isEmpty(); });
    if (names.isEmpty() && stateUnknown) {
        for (const CompositorOutput& output : answer.outputs)
            names << output.name;
    }
    return names.isEmpty() ? QStringList{QStringLiteral("*")} : names;
}

} // namespace

WlrootsWallpaper::WlrootsWallpaper() : m_outputs(AskWlrRandrOutputs) {}

WallpaperStatus WlrootsWallpaper::ApplyChanges() {
    if (m_imagePath.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    // Disabled outputs show nothing: they get no swaybg.
    QStringList outputs = DrawnOutputs(m_outputs.Get());
    if (m_monitorPictures.empty())
        return ShowWithSwaybg(m_imagePath, outputs);
    if (outputs == QStringList{QStringLiteral("*")}) {
        outputs.clear();
        for (const MonitorPicture& monitor : m_monitorPictures)
            outputs << monitor.monitor;
    }
    const OutputPlan plan = PlanOutputPictures(m_monitorPictures, outputs, m_imagePath);
    WallpaperStatus status = ShowWithSwaybg(plan.shown);
    if (const QString unknown =
            DescribeUnknownOutputs(QStringLiteral("The compositor"), plan, outputs);
        !unknown.isEmpty())
        status.reason = unknown + u' ' + status.reason;
    return status;
}

QStringList WlrootsWallpaper::DumpState() const {
    QStringList lines = DescribeSwaybgs();
    const CompositorOutputs& answer = m_outputs.Get();
    if (!answer.error.isEmpty())
        lines << QStringLiteral("Outputs: %1").arg(answer.error);
    for (const CompositorOutput& output : answer.outputs)
        lines << QStringLiteral("Output %1: %2x%3, enabled %4.")
                     .arg(output.name)
                     .arg(output.size.width())
                     .arg(output.size.height())
                     .arg(output.enabled ? 1 : 0);
    return lines;
}

DesktopWay WlrootsWay() {
    // qtile is not named: it is an X11 window manager too, and as a Wayland compositor its
    // session has WAYLAND_DISPLAY set, which is enough.
    DesktopWay way{QStringLiteral("wlroots"),
                   {QStringLiteral("river"), QStringLiteral("wayfire"), QStringLiteral("labwc"),
                    QStringLiteral("niri"), QStringLiteral("hikari"), QStringLiteral("dwl"),
                    QStringLiteral("cage")},
                   [](const DesktopSession& session) { return session.IsWayland(); },
                   [](const DesktopSession&) { return std::make_unique<WlrootsWallpaper>(); }};
    way.outputs = [](const DesktopSession&) { return AskWlrRandrOutputs(); };
    return way;
}

} // namespace desktop
