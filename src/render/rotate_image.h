#pragma once

#include "desktop/wallpaper_pictures.h"
#include "desktop/wallpaper_result.h"
#include "platform/system_time.h"
#include "render/find_encoder.h"
#include "render/output_size.h"
#include "render/render_outcome.h"
#include "render/render_request.h"
#include "render/screen_layout.h"

#include <QImage>

class CVOSettings;

namespace render {

class MapCache;

// What a live render does with the picture it has saved at `path`: make it the desktop
// wallpaper (ApplyWallpaper, which render/live_render.h hands in). Left out by the programs that
// only save pictures, so that they do not load the desktops' libraries.
using WallpaperStep = desktop::WallpaperResult (*)(const desktop::WallpaperPictures& pictures,
                                                   const CVOSettings& settings);

// One whole live render: the Earth at the moment `utc` for the monitors of `layout`, saved as
// the current image and handed to `wallpaper` (when given). With several monitors and the
// "Monitors" setting at 1 or 2 each monitor gets its own picture (or its part of one), and the
// whole desktop's picture is composed from them (render/monitor_pictures.h); the primary
// monitor's picture is the current image. Every step reports through the diagnostic log. The
// settings are only read; a render on a worker thread is given a copy of its own, so that edits
// made meanwhile cannot reach it half way, and the screens as measured on the GUI thread.
RenderOutcome RotateImage(const CVOSettings& settings, const platform::SystemTime& utc,
                          const ScreenLayout& layout, WallpaperStep wallpaper);
// The same for one screen.
RenderOutcome RotateImage(const CVOSettings& settings, const platform::SystemTime& utc,
                          const ScreenFacts& screen, WallpaperStep wallpaper);

// A picture drawn but not yet written.
struct ComposedPicture {
    QImage image;          // null when nothing could be drawn
    RenderOutcome outcome; // a saved picture's path; when the image is null, the failure
};

// The picture `request` asks for, drawn with `settings` but not yet written, everything logged
// as a render logs it (a saved picture's as a render of its own). With `cache` the maps come
// from it (the pictures of a series); the picture is the same either way.
ComposedPicture ComposePicture(const CVOSettings& settings, const RenderRequest& request,
                               MapCache* cache = nullptr);

// A saved picture (see RenderRequest) drawn and written to the request's path with `encoder`;
// nothing else is touched.
RenderOutcome RenderSavedPicture(const CVOSettings& settings, const RenderRequest& request,
                                 EncoderId encoder);

} // namespace render
