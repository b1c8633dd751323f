#pragma once

#include <cstdint>

namespace net {

// The Windows C runtime's random generator, which the clouds download draws its server from:
// a linear congruential generator per thread whose numbers run from 0 to 32767 (glibc's rand
// runs to 2^31 - 1, which would put the pick outside the list).

// srand: restarts the calling thread's sequence from `seed`.
void SeedRuntimeRandom(uint32_t seed);

// rand: the next number of the calling thread's sequence, 0 to 32767.
int RuntimeRandom();

inline constexpr int kRuntimeRandomMax = 32767;

} // namespace net
