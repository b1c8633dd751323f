#pragma once

#include "net/get_clouds.h"

#include <QImage>
#include <QString>

namespace render {

// The clouds picture a download's check decoded, kept for the renders that place that file, so
// that a fresh picture is decoded once, not once for its check and again at every render. One
// picture is kept (about 8 MiB), for one file: the file at its path as it was put in place. A
// render uses it only while the file is that one (same inode, size and modification time);
// another version of the file is decoded from the file and lets go of it. Safe from any thread.

// Keeps the picture of `accepted` for the file at `path`; a null one lets go of what was kept.
void KeepDecodedClouds(const QString& path, const net::AcceptedClouds& accepted);

// Places the picture kept for the file at `path` over the whole of `layer` (the output's
// bitmap) as PlaceMapFile would place the file: the same pixels, the same left-edge longitude
// and degrees per column. False, with nothing drawn, when no picture is kept for the file as it
// is now, or when the render would decode the file reduced for this output (a JPEG, for an
// output that needs less than half of it).
bool PlaceDecodedClouds(const QString& path, QImage& layer, float centreLongitude, bool fit,
                        float& leftLongitude, float& degreesPerColumn);

} // namespace render
