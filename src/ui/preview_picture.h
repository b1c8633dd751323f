#pragma once

#include "platform/system_time.h"

#include <QImage>
#include <QSize>
#include <QString>

class CVOSettings;

namespace render {
class MapCache;
}

// One picture of the wallpaper preview: what the settings draw for one moment at a small size,
// or why nothing could be drawn.
struct PreviewPicture {
    QImage image;    // null when nothing could be drawn
    QString problem; // why not, as a sentence for the user; empty with a picture
    // What the picture goes without that the settings ask for, as sentences for the user.
    QString note;
};

// The size of a preview of a monitor of `monitor` pixels that fits `room`, keeping the
// monitor's shape; `room` itself when the monitor is unknown. Never empty for a non-empty room.
QSize PreviewPictureSize(QSize room, QSize monitor);

// The wallpaper of `settings` (a copy of its own, which this changes) for the moment `utc` at
// `size` pixels, drawn as the renderer draws it but written nowhere and logged nowhere. The maps
// come from `cache`, which keeps them decoded between pictures (one thread at a time). Nothing
// is fetched for it: without a fresh clouds picture it goes without the clouds, and without a
// position in the settings it goes without the own-position marker (the geolocation service is
// not asked), and says so.
// Safe on a worker thread.
PreviewPicture DrawPreviewPicture(CVOSettings& settings, const platform::SystemTime& utc,
                                  QSize size, render::MapCache& cache);
