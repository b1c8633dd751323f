#pragma once

#include "desktop/wallpaper_pictures.h"

#include <QRect>
#include <QString>

#include <map>
#include <vector>

namespace desktop {

// An output split into several monitors (`xrandr --setmonitor`) is one screen to a desktop that
// goes by outputs, and that desktop stretches one picture over it. Such an output is given a
// picture of its own size instead: each monitor's picture at its place.

// The outputs of `areas` that hold more than one of `monitors` and are no monitor's own area,
// each with its picture, made from the monitors' pictures and handed to the desktop under a
// fresh name in `folder` (see WallpaperFiles). An output whose picture cannot be made is left
// out (the desktop then stretches the picture of the monitor where its middle lies).
std::vector<MonitorPicture> SplitOutputPictures(const std::vector<MonitorPicture>& monitors,
                                                const std::map<QString, QRect>& areas,
                                                const QString& folder);

} // namespace desktop
