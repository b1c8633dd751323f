#pragma once

#include "platform/system_time.h"
#include "render/find_encoder.h"
#include "render/output_size.h"
#include "render/render_request.h"
#include "render/rotate_image.h"
#include "render/screen_layout.h"

#include <QDateTime>
#include <QSize>
#include <QString>

class CVOSettings;

namespace render {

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

// Keeps `request` in `settings` as the last save request made: its instant, size and path. No
// render reads them there.
void RecordSaveRequest(CVOSettings& settings, const SaveRequest& request);

// Renders `request` with `settings` (the images, layers and rotation to use) for `screen`'s
// panel, and writes it with `encoder`.
RenderOutcome RenderSaveRequest(const CVOSettings& settings, const SaveRequest& request,
                                const ScreenFacts& screen, EncoderId encoder = EncoderId::Jpeg);

// The picture of a whole desktop of monitors for `request` (whose size is ignored): each
// monitor's own picture, or its part of one, as the "Monitors" setting says, composed at the
// monitors' places (render/monitor_pictures.h) and written to the request's path.
RenderOutcome RenderLayoutRequest(const CVOSettings& settings, const SaveRequest& request,
                                  const ScreenLayout& layout, EncoderId encoder = EncoderId::Jpeg);

} // namespace render
