#pragma once

namespace platform {

// Gives the pages of freed heap memory back to the system, in the heaps of every thread. The C
// library keeps freed blocks for reuse, and keeps them resident when they lie below a block
// still in use or in the heap of a thread that has ended; a long-lived process calls this after
// a burst of large allocations (a render) so that it holds between bursts only what it uses.
void ReturnFreedMemory();

} // namespace platform
