#pragma once

#include <QImage>

namespace platform {

// Every bitmap is made at 96 dots per inch, whatever screen the program runs on (or none): the
// resolution a saved picture's file states unless labels set another.
inline constexpr int kBitmapDotsPerMeter = 3780;

// A 32-bit image of the given size whose pixels live in memory of their own, zeroed, and
// offered to the kernel for huge pages: a full-screen bitmap then costs a few hundred page
// faults instead of tens of thousands. Null when the memory cannot be had.
QImage AllocateImage(int width, int height, QImage::Format format);

// The same memory, for a decoder to write into: `pixels` stays owned by the caller's
// AdoptImage or is released with ReleaseImageMemory.
struct ImageMemory {
    uchar* pixels = nullptr;
    size_t bytes = 0;
};
ImageMemory AllocateImageMemory(int width, int height);
void ReleaseImageMemory(ImageMemory memory);
// An image over `memory`, which it then owns and releases.
QImage AdoptImage(ImageMemory memory, int width, int height, QImage::Format format);

} // namespace platform
