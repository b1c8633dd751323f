#include "app/compositor_screen.h"

#include "desktop/compositor_outputs.h"

render::ScreenFacts MeasureCompositorScreen(const desktop::DesktopSession& session) {
    render::ScreenFacts facts = render::MeasurePrimaryScreen();
    const std::optional<desktop::CompositorOutput> primary =
        desktop::PrimaryOutput(desktop::CompositorOutputs(session));
    if (primary) {
        facts.size = primary->size;
        facts.pixelRatio = primary->scale;
        // The compositor does not tell where its panels are.
        facts.panelAlongTop = false;
    }
    return facts;
}
