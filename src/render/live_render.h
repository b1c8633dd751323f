#pragma once

#include "render/rotate_image.h"

class CVOSettings;

namespace render {

// A whole render whose live picture becomes the desktop wallpaper (ApplyWallpaper); see
// RotateImage. A save request is written as `saveEncoder` and touches nothing else.
RenderOutcome RotateImage(const CVOSettings& settings, const ScreenFacts& screen,
                          EncoderId saveEncoder = EncoderId::Jpeg);
// The same for every monitor of `layout` (see the "Monitors" setting).
RenderOutcome RotateImage(const CVOSettings& settings, const ScreenLayout& layout,
                          EncoderId saveEncoder = EncoderId::Jpeg);
// The same on the GUI thread, measuring the screens itself.
RenderOutcome RotateImage(const CVOSettings& settings, EncoderId saveEncoder = EncoderId::Jpeg);

// The pictures the last live render for `layout` saved, handed to the desktop once more
// (ApplyWallpaper), without drawing them anew: for a desktop that has started since.
desktop::WallpaperResult HandOverAgain(const CVOSettings& settings, const ScreenLayout& layout);

} // namespace render

// The render as the rest of the program calls it, on the GUI thread: a save request is
// written as JPEG.
void VOLOGIC_RotateImage(CVOSettings* settings);
