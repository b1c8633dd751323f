/*
 * Each shorter form of the render fills in what its caller left out, the present UTC time or the
 * measured screen layout, and passes on to a fuller one, which names ApplyWallpaper as the
 * receiver of the pictures.
 */
#include "render/live_render.h"

#include "desktop/apply_wallpaper.h"
#include "render/monitor_pictures.h"

namespace render {

RenderOutcome RotateImage(const CVOSettings& settings, const platform::SystemTime& utc,
                          const ScreenLayout& layout) {
    return RotateImage(settings, utc, layout, &::ApplyWallpaper);
}

RenderOutcome RotateImage(const CVOSettings& settings, const ScreenFacts& screen) {
    return RotateImage(settings, platform::GetSystemTimeUtc(), screen, &::ApplyWallpaper);
}

RenderOutcome RotateImage(const CVOSettings& settings, const ScreenLayout& layout) {
    return RotateImage(settings, platform::GetSystemTimeUtc(), layout);
}

RenderOutcome RotateImage(const CVOSettings& settings) {
    return RotateImage(settings, MeasureScreenLayout());
}

desktop::WallpaperResult HandOverAgain(const CVOSettings& settings, const ScreenLayout& layout) {
    // No time is needed here, because nothing is drawn: the saved pictures are looked up by
    // settings and layout.
    return ::ApplyWallpaper(SavedPictures(settings, layout), settings);
}

} // namespace render

void VOLOGIC_RotateImage(CVOSettings* settings) {
    // Null settings leave the wallpaper as it is.
    if (settings)
        render::RotateImage(*settings);
}
