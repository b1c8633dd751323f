#pragma once

#include <QString>

class CVOSettings;

namespace net {

// Fetches the aurora forecast from `url` into the cache file `destination` ("aurora.json" in the
// per-user data folder, beside the clouds) through the HTTP layer (size cap, time-outs, TLS as
// for the clouds). An answer that is the whole forecast (see ParseAuroraForecast) replaces the
// file in one step; anything else (no answer, an error page, a wrong or hostile answer) is
// refused with a log line and the file stays as it was, its time set to now, so that the next
// attempt waits as long as after a success. Blocks the calling thread for a minute at most.
void FetchAuroraForecast(const QString& destination, const QString& url,
                         const CVOSettings& settings);

} // namespace net
