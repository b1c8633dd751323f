#include "render/live_render.h"

#include "desktop/apply_wallpaper.h"
#include "render/monitor_pictures.h"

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

desktop::WallpaperResult HandOverAgain(const CVOSettings& settings, const ScreenLayout& layout) {
    return ::ApplyWallpaper(SavedPictures(settings, layout), settings);
}

} // namespace render

void VOLOGIC_RotateImage(CVOSettings* settings) {
    if (settings)
        render::RotateImage(*settings);
}
