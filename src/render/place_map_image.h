#pragma once

#include "platform/system_time.h"

#include <QImage>
#include <QString>

class CVOSettings;

namespace render {

// Loads the equirectangular map at `path` and draws it over the whole of `bmDest` (a bitmap at
// the render's output size) so that the centre longitude of the settings sits mid-output and
// the map wraps round at the date line. Returns 1 and sets the left-edge longitude and the
// degrees per output column when the map was loaded; drawing failures do not change that.
// Returns 0, writing neither output and leaving `bmDest` untouched, when the file cannot be
// loaded or `bmDest` has no pixels to place it in.
int PlaceMapImage(QString path, QImage& bmDest, const CVOSettings& settings,
                  const platform::SystemTime& utc, float& leftLongitude, float& degreesPerColumn);

// The same for a map already decoded: draws `map` over `bmDest` around `centreLongitude`,
// stretched across the whole width with `fit`. False, drawing nothing, when either has no
// pixels.
bool PlaceDecodedMap(const QImage& map, QImage& bmDest, float centreLongitude, bool fit,
                     float& leftLongitude, float& degreesPerColumn);

} // namespace render
