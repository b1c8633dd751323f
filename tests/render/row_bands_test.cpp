/*
 * Checks that cutting an image's rows into bands over several threads neither loses nor repeats a
 * row, and that banded drawing is repeatable. One test counts the visits to each row from inside
 * the bands and reads the counts after ForEachRowBand returns; the other composites the same
 * inputs twice and compares the pixels.
 */
#include "render/row_bands.h"

#include "render/composite_day_night.h"
#include "settings/vo_settings.h"

#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(RowBands, EveryRowIsShadedExactlyOnceHoweverTheRowsAreSplit) {
    const struct {
        int height, width, maxBands;
        long long minPixelsPerBand;
    } cases[] = {
        {0, 100, 8, 1},
        {1, 100, 8, 1},
        {2, 1, 8, 1},
        {7, 3, 8, 1},
        {1080, 1920, 2, 1},
        {1080, 1920, 8, 1},
        {1080, 1920, 8, 1 << 30},
        {5, 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " rows, " << c.maxBands << " bands");
        // Bands may run at the same time, so the counters are atomic: a row wrongly given to two
        // bands shows as 2, not as a lost update.
        std::vector<std::atomic<int>> shaded(size_t(c.height));
        std::mutex lock;
        std::vector<std::thread::id> threads;
        render::ForEachRowBand(
            c.height, c.width,
            [&](int first, int end) {
                // An empty band fails here, so with height 0 the callback must not run at all.
                ASSERT_LE(0, first);
                ASSERT_LT(first, end);
                ASSERT_LE(end, c.height);
                for (int y = first; y < end; ++y)
                    ++shaded[size_t(y)];
                const std::lock_guard<std::mutex> guard(lock);
                threads.push_back(std::this_thread::get_id());
            },
            c.maxBands, c.minPixelsPerBand);
        for (int y = 0; y < c.height; ++y)
            ASSERT_EQ(shaded[size_t(y)], 1) << "row " << y;
        // A limit of 0 still has to allow one band, or the 5 by 5 case would shade nothing.
        EXPECT_LE(int(threads.size()), std::max(1, c.maxBands));
        // 1080 × 1920 is 2,073,600 pixels, far below 1 << 30, so there is only enough for one
        // band.
        if (c.minPixelsPerBand >= (1LL << 30) && c.height > 0) {
            ASSERT_EQ(threads.size(), 1u) << "a small pass stays on the calling thread";
            EXPECT_EQ(threads[0], std::this_thread::get_id());
        }
    }
}

// The day/night pass over a large output, in bands on every core (run under the thread checker
// in the thread build): the same pixels every time.
TEST(RowBands, TheDayNightPassInBandsGivesTheSamePixelsEveryTime) {
    CVOSettings settings;
    QImage day(1024, 600, QImage::Format_ARGB32), night(day.size(), QImage::Format_ARGB32),
        clouds(day.size(), QImage::Format_ARGB32);
    for (int y = 0; y < day.height(); ++y)
        for (int x = 0; x < day.width(); ++x) {
            day.setPixel(x, y, 0xFF000000u | uint32_t(x * 2654435761u ^ y));
            night.setPixel(x, y, 0xFF000000u | uint32_t(y * 40503u ^ x));
            // Grey up to x + y = 255; beyond that the channels carry, as 256 gives 0xFF010100.
            clouds.setPixel(x, y, 0xFF000000u | uint32_t((x + y) * 0x010101u));
        }
    const platform::SystemTime utc{2006, 12, 4, 21, 6, 0, 0, 0};
    QImage first = day.copy(), second = day.copy();
    render::CompositeDayNight(first, night, utc, -180.0f, 360.0f / 1024, settings, clouds, 1);
    render::CompositeDayNight(second, night, utc, -180.0f, 360.0f / 1024, settings, clouds, 1);
    // Without this, a pass that drew nothing would satisfy the comparison below.
    EXPECT_NE(first, day);
    EXPECT_EQ(first, second);
}

} // namespace
