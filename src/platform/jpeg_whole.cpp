#include "platform/jpeg_whole.h"

#include "platform/data_file.h"
#include "platform/jpeg_bounds.h"
#include "platform/jpeg_error_trap.h"
#include "platform/jpeg_file_source.h"

#include <cstdio>

namespace platform {

namespace {

bool DecodesWhole(std::FILE* file) {
    // Plain C data only between setjmp and the decoder's end, so that the jump back skips no
    // destructor; the row buffer belongs to the decoder's own pool.
    jpeg_decompress_struct info;
    JpegErrorTrap trap;
    JpegDecodeBounds bounds;
    trap.Attach(info);
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    bounds.Attach(info);
    UseJpegFileSource(info, file);
    jpeg_read_header(&info, TRUE);
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height && trap.manager.num_warnings == 0) {
        if (jpeg_read_scanlines(&info, row, 1) != 1)
            break;
    }
    const bool whole = info.output_scanline == info.output_height && trap.manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return whole;
}

} // namespace

bool JpegDecodesWhole(const QString& path) {
    std::FILE* file = DataFile(path).TakeStream();
    if (!file)
        return false;
    const bool whole = DecodesWhole(file);
    std::fclose(file);
    return whole;
}

} // namespace platform
