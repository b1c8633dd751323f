#pragma once

#include "render/monitor_plan.h"
#include "render/rotate_image.h"

#include <QImage>
#include <QString>

#include <functional>
#include <set>

namespace render {

// Removes the monitors' pictures kept beside the current image (settings/file_locations.h)
// that are not in `keep`.
void RemoveMonitorPictures(const QString& currentImagePath, const std::set<QString>& keep);

// The whole desktop's picture for `plan`: its one picture when spanned; otherwise each picture
// `draw` gives, stretched over each monitor that shows it, black where no monitor is. Null when
// a picture could not be drawn.
QImage ComposeLayout(const ScreenLayout& layout, const MonitorPlan& plan,
                     const std::function<QImage(const PictureJob&)>& draw);

// A live render for several monitors as `plan` says: each picture of the plan drawn once and
// saved (the primary monitor's as the current image, the others beside it), the whole
// desktop's picture composed from them and saved, the pictures of monitors that are gone
// removed, and everything handed to `wallpaper`.
RenderOutcome RenderMonitorPictures(const CVOSettings& settings, const platform::SystemTime& utc,
                                    const ScreenLayout& layout, const MonitorPlan& plan,
                                    WallpaperStep wallpaper);

// The pictures the last live render for `layout` saved, as its wallpaper step was handed them,
// from their files: the current image, each monitor's picture beside it, and the whole
// desktop's composed from those when a way asks for it. For handing the same pictures to a
// desktop again without drawing them anew.
desktop::WallpaperPictures SavedPictures(const CVOSettings& settings, const ScreenLayout& layout);

} // namespace render
