/*
 * Reads the screen saver's values from the settings key, keeping the defaults for those it cannot
 * read.
 */
#include "settings/screen_saver_values.h"

#include "platform/registry.h"
#include "settings/vo_settings.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint64_t kMsPerHalfMinute = 30000;

} // namespace

int ScreenSaverReloadPeriodMs(uint32_t updateFreqMins) {
    // The product is made in 64 bits so it cannot overflow before the clamp. 10 minutes give
    // 300000 ms; from 71583 minutes on, the result is held at the largest int.
    const uint64_t period = uint64_t(updateFreqMins) * kMsPerHalfMinute;
    return int(std::clamp<uint64_t>(period, ScreenSaverValues::kMinReloadPeriodMs,
                                    std::numeric_limits<int>::max()));
}

ScreenSaverValues ReadScreenSaverValues() {
    ScreenSaverValues values;
    const auto key = platform::RegistryKey::Open(CVOSettings::kRegistryKey);
    if (!key)
        return values;
    uint32_t value = 0;
    if (key->QueryDword(u"UpdateFreqMins", value))
        values.reloadPeriodMs = ScreenSaverReloadPeriodMs(value);
    if (key->QueryDword(u"AltUpdate", value))
        values.altUpdate = value != 0;
    return values;
}
