/*
 * Gives a libjpeg decoder a source manager whose state and buffer live in the decoder's own memory
 * pool, so the decoder must be created before the set-up runs. The set-up leaves the buffer empty,
 * and the decoder's first demand for data therefore calls the fill function, which reads from the
 * stream. Skipping goes through the same refill.
 */
#include "platform/jpeg_file_source.h"

#include <cstddef>

#include <jerror.h>

namespace platform {
namespace {

constexpr std::size_t kReadBytes = std::size_t(64) << 10;

struct FileSource {
    jpeg_source_mgr manager; // first, so that the decoder's pointer is this source's
    std::FILE* file;
    JOCTET* buffer;
    bool started; // whether any byte has been read
};

FileSource& SourceOf(j_decompress_ptr info) {
    return *reinterpret_cast<FileSource*>(info->src);
}

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
    static const JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};
    FileSource& source = SourceOf(info);
    const std::size_t read = std::fread(source.buffer, 1, kReadBytes, source.file);
    if (read == 0) {
        // An empty stream is an error, not a truncated picture, and ERREXIT does not return. Once
        // any byte has been read, the end marker below takes over.
        if (!source.started)
            ERREXIT(info, JERR_INPUT_EMPTY);
        // The data ends early: the decoder makes up the rest, and says so.
        WARNMS(info, JWRN_JPEG_EOF);
        source.manager.next_input_byte = kEndOfImage;
        source.manager.bytes_in_buffer = sizeof kEndOfImage;
        return TRUE;
    }
    source.started = true;
    source.manager.next_input_byte = source.buffer;
    source.manager.bytes_in_buffer = read;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0)
        return;
    jpeg_source_mgr& manager = SourceOf(info).manager;
    // A skip may span several buffers: with 100 bytes left and full reads after them, a skip of
    // 70000 drops the 100, then 65536, and steps over the remaining 4364 in the third.
    while (count > long(manager.bytes_in_buffer)) {
        count -= long(manager.bytes_in_buffer);
        FillInputBuffer(info); // never suspends
    }
    manager.next_input_byte += count;
    manager.bytes_in_buffer -= std::size_t(count);
}

void TermSource(j_decompress_ptr) {}

} // namespace

void UseJpegFileSource(jpeg_decompress_struct& info, std::FILE* file) {
    const auto common = reinterpret_cast<j_common_ptr>(&info);
    auto* source = static_cast<FileSource*>(
        (*info.mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(FileSource)));
    source->file = file;
    source->started = false;
    source->buffer =
        static_cast<JOCTET*>((*info.mem->alloc_large)(common, JPOOL_PERMANENT, kReadBytes));
    source->manager.init_source = InitSource;
    source->manager.fill_input_buffer = FillInputBuffer;
    source->manager.skip_input_data = SkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = TermSource;
    source->manager.next_input_byte = nullptr;
    source->manager.bytes_in_buffer = 0;
    info.src = &source->manager;
}

} // namespace platform
