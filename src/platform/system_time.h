#pragma once

#include <cstdint>

namespace platform {

// A calendar date and time of day, one field for each part, to the millisecond.
struct SystemTime {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;     // 1 = January
    uint16_t wDayOfWeek = 0; // 0 = Sunday
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;

    bool operator==(const SystemTime&) const = default;
};

// The present moment in UTC, to the millisecond.
SystemTime GetSystemTimeUtc();

} // namespace platform
