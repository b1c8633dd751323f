#include "platform/freed_memory.h"

#include <malloc.h>

namespace platform {
namespace {

constexpr int kLargeBlockBytes = 1024 * 1024;

} // namespace

void GiveLargeBlocksBackWhenFreed() {
    // A bound set by hand is never raised again.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

void ReturnFreedMemory() {
    malloc_trim(0);
}

} // namespace platform
