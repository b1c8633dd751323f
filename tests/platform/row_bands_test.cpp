#include "platform/row_bands.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The address space this process maps now, in bytes.
rlim_t MappedBytes() {
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return rlim_t(pages) * rlim_t(getpagesize());
}

// Shades a full-HD pass in a process with no room for a new thread's stack, and exits 0 when
// every row was shaded once.
[[noreturn]] void ShadeWithoutRoomForThreads() {
    const int height = 1080;
    std::vector<std::atomic<int>> shaded(static_cast<size_t>(height));
    const std::function<void(int, int)> shade = [&](int first, int end) {
        for (int y = first; y < end; ++y)
            ++shaded[size_t(y)];
    };
    // A thread's stack needs megabytes; leave a quarter of one.
    const rlimit room{MappedBytes() + (256u << 10), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &room) != 0)
        std::_Exit(3);
    platform::ForEachRowBand(height, 1920, shade, 8, 1);
    for (const std::atomic<int>& count : shaded)
        if (count != 1)
            std::_Exit(2);
    std::_Exit(0);
}

// A system that refuses new threads leaves their bands to the caller; the pass still shades
// every row once and does not end the program.
TEST(RowBands, BandsWhoseThreadsCannotStartAreShadedByTheCaller) {
    if (platform::CoreCount() < 2)
        GTEST_SKIP() << "one core: a pass starts no threads here";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ShadeWithoutRoomForThreads(), testing::ExitedWithCode(0), "");
}
#endif

} // namespace
