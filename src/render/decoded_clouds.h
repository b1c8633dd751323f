#pragma once

#include "net/get_clouds.h"

#include <QImage>
#include <QString>

namespace render {

// The clouds picture a download's check decoded, handed to the render that fetched it, so that
// a fresh picture is decoded once, not once for its check and again for its render. It is
// placed by the first render that asks for the file and let go of then: kept between renders it
// would hold 8 MiB of the updater's memory while it waits. It is placed only while the file at
// its path is the one it was decoded from (same inode, size and modification time); another
// version of the file is decoded from the file. Safe from any thread.

// Keeps the picture of `accepted` for the file at `path`; a null one lets go of what was kept.
void KeepDecodedClouds(const QString& path, const net::AcceptedClouds& accepted);

// Places the picture kept for the file at `path` over the whole of `layer` (the output's
// bitmap) as PlaceMapFile would place the file: the same pixels, the same left-edge longitude
// and degrees per column; the picture is let go of. False, with nothing drawn, when no picture
// is kept for the file as it is now, or when the render decodes the file reduced for this
// output (a JPEG, for an output that needs less than half of it).
bool PlaceDecodedClouds(const QString& path, QImage& layer, float centreLongitude, bool fit,
                        float& leftLongitude, float& degreesPerColumn);

} // namespace render
