/*
 * Maps anonymous memory for 32-bit images and ties its life to a QImage. A mapping from
 * AllocateImageMemory ends in either ReleaseImageMemory or AdoptImage, not both; after AdoptImage,
 * Qt calls Unmap once the last image sharing the pixels is gone.
 */
#include "platform/bitmap_memory.h"

#include <sys/mman.h>

namespace platform {
namespace {

void Unmap(void* info) {
    auto* memory = static_cast<ImageMemory*>(info);
    ::munmap(memory->pixels, memory->bytes);
    delete memory;
}

} // namespace

ImageMemory AllocateImageMemory(int width, int height) {
    if (width < 1 || height < 1)
        return {};
    // Widened before multiplying, as an int product could overflow: 32768 x 32768 x 4 is 4 GiB.
    const size_t bytes = size_t(width) * size_t(height) * 4;
    void* pixels =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pixels == MAP_FAILED)
        return {};
    ::madvise(pixels, bytes, MADV_HUGEPAGE); // a hint; without huge pages it still works
    return {static_cast<uchar*>(pixels), bytes};
}

void ReleaseImageMemory(ImageMemory memory) {
    if (memory.pixels)
        ::munmap(memory.pixels, memory.bytes);
}

QImage AdoptImage(ImageMemory memory, int width, int height, QImage::Format format) {
    if (!memory.pixels)
        return QImage();
    // munmap needs the length too, so address and length travel in a heap copy that Unmap deletes.
    auto* owned = new ImageMemory(memory);
    QImage image(memory.pixels, width, height, qsizetype(width) * 4, format, Unmap, owned);
    image.setDotsPerMeterX(kBitmapDotsPerMeter);
    image.setDotsPerMeterY(kBitmapDotsPerMeter);
    return image;
}

QImage AllocateImage(int width, int height, QImage::Format format) {
    return AdoptImage(AllocateImageMemory(width, height), width, height, format);
}

} // namespace platform
