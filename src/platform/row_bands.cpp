#include "platform/row_bands.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

// The threads that shade bands beside the calling thread. Every thread started is joined when
// the pass ends, however it ends; a thread the system refuses leaves its band to the caller.
class BandThreads {
public:
    explicit BandThreads(int count) { m_threads.reserve(size_t(std::max(0, count))); }
    ~BandThreads() {
        for (std::thread& thread : m_threads)
            thread.join();
    }
    BandThreads(const BandThreads&) = delete;
    BandThreads& operator=(const BandThreads&) = delete;

    bool start(const std::function<void(int, int)>& shade, int first, int end) {
        try {
            m_threads.emplace_back(shade, first, end);
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

private:
    std::vector<std::thread> m_threads;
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
}

} // namespace platform
