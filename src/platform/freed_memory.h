#pragma once

namespace platform {

// From now on, blocks of a picture's size (1 MiB and more) are taken from the system for each
// use and given back as soon as they are freed. Left to itself the C library raises that bound
// to the largest block freed so far; such blocks then come from the threads' heaps, and each
// heap keeps up to twice that size resident at its top, which no trim gives back.
void GiveLargeBlocksBackWhenFreed();

// Gives the pages of freed heap memory back to the system, in the heaps of every thread. The C
// library keeps freed blocks for reuse, and keeps them resident when they lie below a block
// still in use or in the heap of a thread that has ended; a long-lived process calls this after
// a burst of allocations (a render) so that it holds between bursts only what it uses.
void ReturnFreedMemory();

} // namespace platform
