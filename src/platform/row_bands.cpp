#include "platform/row_bands.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace platform {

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
    std::vector<std::thread> helpers;
    helpers.reserve(bands - 1);
    // The first band is left for the calling thread; the others each get a thread.
    const auto bandStart = [&](int band) { return int((long long)height * band / bands); };
    for (int band = 1; band < bands; ++band)
        helpers.emplace_back(shade, bandStart(band), bandStart(band + 1));
    shade(0, bandStart(1));
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace platform
