#pragma once

#include "platform/system_time.h"
#include "render/find_encoder.h"
#include "render/output_size.h"
#include "render/rotate_image.h"
#include "render/screen_layout.h"

#include <QDateTime>
#include <QSize>
#include <QString>

class CVOSettings;

namespace render {

// One picture asked for by the user instead of the wallpaper: the instant it shows (UTC), its
// size in pixels and the file it goes to.
struct SaveRequest {
    platform::SystemTime utc;
    QSize size;
    QString path;
};

// The instant of image `index` (0 for the first) of a series that starts at `start` with
// `stepMinutes` between images: plain calendar arithmetic in UTC, so every image is exactly
// one step after the one before.
platform::SystemTime SeriesInstant(const platform::SystemTime& start, int index, int stepMinutes);

// The same instant as a date and time in UTC, and back.
QDateTime ToDateTime(const platform::SystemTime& utc);
platform::SystemTime ToSystemTime(const QDateTime& utc);

// The instants the Sun's position is worked out for: from 1 March 1900, 00:00, up to the end
// of 2099, in UTC. A picture of another instant would show the Sun in a wrong place.
bool IsDrawableInstant(const QDateTime& utc);
// Whether every image of a series falls within those instants.
bool IsDrawableSeries(const QDateTime& start, int count, int stepMinutes);
// "1 March 1900 and 31 December 2099", for messages.
QString DrawableRangeText();

// Sets `request` in `settings`: the save mode on, the instant, the size and the path.
void ApplySaveRequest(CVOSettings& settings, const SaveRequest& request);

// Renders `request` with `settings` (the images, layers and rotation to use): the save request
// is set in `settings` for the render and the save mode is cleared after it; the other
// request fields keep the values of this picture.
RenderOutcome RenderSaveRequest(CVOSettings& settings, const SaveRequest& request,
                                const ScreenFacts& screen, EncoderId encoder = EncoderId::Jpeg);

// The picture of a whole desktop of monitors for `request` (whose size is ignored): each
// monitor's own picture, or its part of one, as the "Monitors" setting says, composed at the
// monitors' places (render/monitor_pictures.h) and written to the request's path.
RenderOutcome RenderLayoutRequest(CVOSettings& settings, const SaveRequest& request,
                                  const ScreenLayout& layout, EncoderId encoder = EncoderId::Jpeg);

} // namespace render
