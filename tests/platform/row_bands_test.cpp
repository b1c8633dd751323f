#include "platform/row_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        std::vector<std::atomic<int>> shaded(size_t(c.height));
        std::mutex lock;
        std::vector<std::thread::id> threads;
        platform::ForEachRowBand(
            c.height, c.width,
            [&](int first, int end) {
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
        EXPECT_LE(int(threads.size()), std::max(1, c.maxBands));
        if (c.minPixelsPerBand >= (1LL << 30) && c.height > 0) {
            ASSERT_EQ(threads.size(), 1u) << "a small pass stays on the calling thread";
            EXPECT_EQ(threads[0], std::this_thread::get_id());
        }
    }
}

} // namespace
