#include "platform/row_bands.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

// The threads that shade bands beside the calling thread. Every thread started is joined when
// the pass ends, however it ends; a thread the system refuses leaves its band to the caller.
// What a band throws is kept for the caller, as its thread cannot hand it on.
class BandThreads {
public:
    explicit BandThreads(int count) {
        m_threads.reserve(size_t(std::max(0, count)));
        m_thrown.resize(size_t(std::max(0, count)));
    }
    ~BandThreads() { join(); }
    BandThreads(const BandThreads&) = delete;
    BandThreads& operator=(const BandThreads&) = delete;

    bool start(const std::function<void(int, int)>& shade, int first, int end) {
        std::exception_ptr* thrown = &m_thrown[m_threads.size()];
        try {
            m_threads.emplace_back([&shade, thrown, first, end] {
                try {
                    shade(first, end);
                } catch (...) {
                    *thrown = std::current_exception();
                }
            });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    // Waits for every band, then throws what the first band that threw threw.
    void finish() {
        join();
        for (const std::exception_ptr& thrown : m_thrown)
            if (thrown)
                std::rethrow_exception(thrown);
    }

private:
    void join() {
        for (std::thread& thread : m_threads)
            if (thread.joinable())
                thread.join();
    }

    std::vector<std::thread> m_threads;
    std::vector<std::exception_ptr> m_thrown;
};

} // namespace

int CoreCount() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

void ForEachRowBand(int height, int width, const std::function<void(int, int)>& shade, int maxBands,
                    long long minPixelsPerBand) {
    if (height <= 0)
        return;
    const long long pixels = (long long)height * std::max(width, 1);
    const long long bySize = std::max(1LL, pixels / std::max(1LL, minPixelsPerBand));
    const int bands =
        int(std::min<long long>({bySize, CoreCount(), std::max(1, maxBands), height}));
    if (bands == 1) {
        shade(0, height);
        return;
    }
    const auto bandStart = [&](int band) { return int((long long)height * band / bands); };
    // The first band is left for the calling thread; the others each get a thread while the
    // system gives them, and the calling thread shades what is left after its own band.
    BandThreads helpers(bands - 1);
    int leftFrom = bands;
    for (int band = 1; band < bands; ++band) {
        if (!helpers.start(shade, bandStart(band), bandStart(band + 1))) {
            leftFrom = band;
            break;
        }
    }
    shade(0, bandStart(1));
    if (leftFrom < bands)
        shade(bandStart(leftFrom), height);
    helpers.finish();
}

} // namespace platform
