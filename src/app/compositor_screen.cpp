/*
 * Builds the layout from the outputs' names, sizes and scales alone; their positions are made up
 * by setting them edge to edge.
 */
#include "app/compositor_screen.h"

#include "desktop/compositor_outputs.h"

render::ScreenLayout MeasureCompositorScreens(const desktop::DesktopSession& session) {
    const std::vector<desktop::CompositorOutput> outputs = desktop::CompositorOutputs(session);
    const std::optional<desktop::CompositorOutput> primary = desktop::PrimaryOutput(outputs);
    if (!primary)
        return render::MeasureScreenLayout();
    render::ScreenLayout layout;
    // The compositor does not tell where its panels are.
    layout.monitors.push_back(
        {primary->name, QRect(QPoint(0, 0), primary->size), false, primary->scale});
    // Left edge of the next monitor: beside a primary 1920 wide, outputs 2560 and 1280 wide start
    // at x = 1920 and 4480.
    int right = primary->size.width();
    for (const desktop::CompositorOutput& output : outputs) {
        if (output.name == primary->name)
            continue;
        layout.monitors.push_back(
            {output.name, QRect(QPoint(right, 0), output.size), false, output.scale});
        right += output.size.width();
    }
    return layout;
}
