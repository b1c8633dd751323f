#pragma once

#include "desktop/wallpaper_result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace render {

// What one render did, for callers that want more than the diagnostic log.
struct RenderOutcome {
    bool written = false; // the output file was saved
    QString outputPath;   // where it was (or would have been) saved
    QString failure;      // the log line that says why nothing was written
    // What the picture lacks that the settings asked for (a map or a layer that could not be
    // read): the log lines that say so. A picture is written all the same.
    QStringList leftOut;
    // What the wallpaper step came to; empty when there was none (a save request, a program
    // that only saves pictures, or a render that stopped before it).
    std::optional<desktop::WallpaperResult> wallpaper;
};

} // namespace render
