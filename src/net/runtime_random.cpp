#include "net/runtime_random.h"

namespace net {
namespace {

// Each thread starts from seed 1, as the runtime's generator does.
thread_local uint32_t t_state = 1;

} // namespace

void SeedRuntimeRandom(uint32_t seed) {
    t_state = seed;
}

int RuntimeRandom() {
    t_state = t_state * 214013u + 2531011u;
    return int((t_state >> 16) & 0x7FFFu);
}

} // namespace net
