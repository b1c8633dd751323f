#pragma once

#include <cstdio>

#include <jpeglib.h>

namespace platform {

// Feeds a decoder from `file` in reads of 64 KiB. libjpeg's own file source reads 4 KiB at a
// time, and its fast Huffman path wants a few kilobytes in hand (up to 3 KiB an MCU of 2 x 2
// subsampled colour), so with it most of a picture went through the slow path. A file that ends
// early ends with an end-of-image marker and a warning, as with libjpeg's source. The buffer
// belongs to the decoder's permanent pool; the file stays the caller's.
void UseJpegFileSource(jpeg_decompress_struct& info, std::FILE* file);

} // namespace platform
