/*
 * Binds the general RotateImage to the desktop by passing ApplyWallpaper as its last argument; the
 * overload without screens measures them and goes through the layout one.
 */
#include "render/live_render.h"

#include "desktop/apply_wallpaper.h"

namespace render {

RenderOutcome RotateImage(const CVOSettings& settings, const ScreenFacts& screen,
                          EncoderId saveEncoder) {
    return RotateImage(settings, screen, saveEncoder, &::ApplyWallpaper);
}

RenderOutcome RotateImage(const CVOSettings& settings, const ScreenLayout& layout,
                          EncoderId saveEncoder) {
    return RotateImage(settings, layout, saveEncoder, &::ApplyWallpaper);
}

RenderOutcome RotateImage(const CVOSettings& settings, EncoderId saveEncoder) {
    return RotateImage(settings, MeasureScreenLayout(), saveEncoder);
}

} // namespace render

// Null renders nothing. The outcome is dropped, so callers do not learn how the render ended.
void VOLOGIC_RotateImage(CVOSettings* settings) {
    if (settings)
        render::RotateImage(*settings);
}
