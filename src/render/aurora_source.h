#pragma once

#include "net/aurora_forecast.h"
#include "platform/system_time.h"

#include <optional>

class CVOSettings;

namespace render {

// The aurora forecast for a picture of the moment `utc`, from the cache "aurora.json" in the
// per-user data folder. For a picture within 6 hours of now, the forecast is fetched from
// "AuroraURL" first when the cache was last fetched (or tried) 30 minutes ago or more, or is
// missing. A cached forecast observed more than 6 hours ago is dropped (the file is removed,
// with a log line); one observed more than 6 hours from the picture's moment is not used
// (logged too). Nothing when there is no forecast to draw.
std::optional<net::AuroraForecast> AuroraForecastFor(const platform::SystemTime& utc,
                                                     const CVOSettings& settings);

} // namespace render
