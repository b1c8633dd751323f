#pragma once

#include "desktop/wallpaper_pictures.h"
#include "desktop/wallpaper_result.h"
#include "platform/system_time.h"
#include "render/find_encoder.h"
#include "render/output_size.h"
#include "render/render_outcome.h"
#include "render/screen_layout.h"

#include <QString>

#include <QImage>

#include <optional>

class CVOSettings;

namespace render {

class MapCache;

// What a live render does with the picture it has saved at `path`: make it the desktop
// wallpaper (ApplyWallpaper, which render/live_render.h hands in). Left out by the programs that
// only save pictures, so that they do not load the desktops' libraries.
using WallpaperStep = desktop::WallpaperResult (*)(const desktop::WallpaperPictures& pictures,
                                                   const CVOSettings& settings);

// One whole render: the Earth for one instant at one size, saved to a file and, for a live
// render, handed to `wallpaper` (when given). With the save request set (m_bSaveMode 1) it
// renders the request's instant and size into m_csSavePath with `saveEncoder` and touches
// nothing else; otherwise it renders the present moment at the screen's size into the
// current-image file. Every step reports through the diagnostic log. The settings are only
// read; a render on a worker thread is given a copy of its own, so that edits made meanwhile
// cannot reach it half way, and the screen as measured on the GUI thread.
RenderOutcome RotateImage(const CVOSettings& settings, const ScreenFacts& screen,
                          EncoderId saveEncoder, WallpaperStep wallpaper);
// The same for a layout of monitors: with several monitors and the "Monitors" setting at 1 or 2
// each monitor gets its own picture (or its part of one), and the whole desktop's picture is
// composed from them (render/monitor_pictures.h); the primary monitor's picture is the current
// image.
RenderOutcome RotateImage(const CVOSettings& settings, const ScreenLayout& layout,
                          EncoderId saveEncoder, WallpaperStep wallpaper);

// A save request's picture drawn but not yet written.
struct ComposedPicture {
    QImage image;          // null when nothing could be drawn
    RenderOutcome outcome; // the output path; when the image is null, the failure
};

// The drawing half of a save request's render (the settings' save mode on): the picture of
// m_stSaveTime at the request's size, everything logged as RotateImage logs it. With `cache`
// the maps come from it (the pictures of a series); the picture is the same either way.
ComposedPicture ComposeSaveRequest(const CVOSettings& settings, const ScreenFacts& screen,
                                   MapCache* cache);

// A live picture of `screen`'s size for the instant `utc`, drawn but not yet written.
ComposedPicture ComposeLivePicture(const CVOSettings& settings, const platform::SystemTime& utc,
                                   const ScreenFacts& screen);

} // namespace render
