#pragma once

#include <functional>

namespace platform {

// The number of cores the pass may use, at least 1.
int CoreCount();

// Runs `shade(firstRow, endRow)` over the rows 0 to `height` - 1 in bands, one band per core (at
// most `maxBands`), and returns when every band is done. The bands do not overlap and together
// cover every row once, so a pass whose rows are independent gives the same result however the
// rows are split. Small passes (under `minPixelsPerBand` pixels a band) stay on the calling
// thread. An exception thrown by a band (std::bad_alloc, say) comes out of this call on the
// calling thread once every band has ended; with several, the first band's.
void ForEachRowBand(int height, int width, const std::function<void(int, int)>& shade,
                    int maxBands = 8, long long minPixelsPerBand = 1 << 18);

} // namespace platform
