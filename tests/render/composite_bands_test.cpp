#include "render/composite_day_night.h"
#include "settings/vo_settings.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The day/night pass over a large output, in bands on every core (run under the thread checker
// in the thread build): the same pixels every time.
TEST(CompositeBands, TheDayNightPassInBandsGivesTheSamePixelsEveryTime) {
    CVOSettings settings;
    QImage day(1024, 600, QImage::Format_ARGB32), night(day.size(), QImage::Format_ARGB32),
        clouds(day.size(), QImage::Format_ARGB32);
    for (int y = 0; y < day.height(); ++y)
        for (int x = 0; x < day.width(); ++x) {
            day.setPixel(x, y, 0xFF000000u | uint32_t(x * 2654435761u ^ y));
            night.setPixel(x, y, 0xFF000000u | uint32_t(y * 40503u ^ x));
            clouds.setPixel(x, y, 0xFF000000u | uint32_t((x + y) * 0x010101u));
        }
    const platform::SystemTime utc{2006, 12, 4, 21, 6, 0, 0, 0};
    QImage first = day.copy(), second = day.copy();
    render::CompositeDayNight(first, night, utc, -180.0f, 360.0f / 1024, settings, clouds, 1);
    render::CompositeDayNight(second, night, utc, -180.0f, 360.0f / 1024, settings, clouds, 1);
    EXPECT_NE(first, day);
    EXPECT_EQ(first, second);
}

} // namespace
