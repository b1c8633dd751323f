/*
 * Reads the system clock once and splits that one reading into UTC calendar fields, so the parts
 * belong together.
 */
#include "platform/system_time.h"

#include <ctime>

namespace platform {

SystemTime GetSystemTimeUtc() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    SystemTime st;
    // tm counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
    st.wYear = static_cast<uint16_t>(utc.tm_year + 1900);
    st.wMonth = static_cast<uint16_t>(utc.tm_mon + 1);
    st.wDayOfWeek = static_cast<uint16_t>(utc.tm_wday);
    st.wDay = static_cast<uint16_t>(utc.tm_mday);
    st.wHour = static_cast<uint16_t>(utc.tm_hour);
    st.wMinute = static_cast<uint16_t>(utc.tm_min);
    st.wSecond = static_cast<uint16_t>(utc.tm_sec);
    // Division drops the rest, so 999999999 ns gives 999, never 1000.
    st.wMilliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000);
    return st;
}

} // namespace platform
