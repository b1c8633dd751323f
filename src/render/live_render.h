#pragma once

#include "render/rotate_image.h"

class CVOSettings;

namespace render {

// A whole live render whose picture becomes the desktop wallpaper (ApplyWallpaper): the Earth at
// the moment `utc` for the monitors of `layout`; see RotateImage.
RenderOutcome RotateImage(const CVOSettings& settings, const platform::SystemTime& utc,
                          const ScreenLayout& layout);
// The same for the present moment, for one screen, for every monitor of `layout` (see the
// "Monitors" setting), or on the GUI thread for the screens measured there.
RenderOutcome RotateImage(const CVOSettings& settings, const ScreenFacts& screen);
RenderOutcome RotateImage(const CVOSettings& settings, const ScreenLayout& layout);
RenderOutcome RotateImage(const CVOSettings& settings);

// The pictures the last live render for `layout` saved, handed to the desktop once more
// (ApplyWallpaper), without drawing them anew: for a desktop that has started since.
desktop::WallpaperResult HandOverAgain(const CVOSettings& settings, const ScreenLayout& layout);

} // namespace render

// The live render as the rest of the program calls it, on the GUI thread.
void VOLOGIC_RotateImage(CVOSettings* settings);
