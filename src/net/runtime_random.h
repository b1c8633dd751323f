#pragma once

#include <cstdint>

namespace net {

// The random numbers the clouds download draws its server from: a linear congruential
// generator per thread (multiplier 214013, increment 2531011, bits 16 to 30 of the state), so
// its numbers run from 0 to 32767 and the pick arithmetic can never leave the list (glibc's rand
// runs to 2^31 - 1).

// srand: restarts the calling thread's sequence from `seed`.
void SeedRuntimeRandom(uint32_t seed);

// rand: the next number of the calling thread's sequence, 0 to 32767.
int RuntimeRandom();

inline constexpr int kRuntimeRandomMax = 32767;

} // namespace net
