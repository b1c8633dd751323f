#include "platform/jpeg_whole.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {
namespace {

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// decoder's set-up. Warnings (damaged data the decoder works round) are only counted.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

void NoOutput(j_common_ptr) {}

} // namespace

bool JpegDecodesWhole(QByteArrayView file) {
    if (file.isEmpty())
        return false;
    // Plain C data only between setjmp and the decoder's end, so that the jump back skips no
    // destructor; the row buffer belongs to the decoder's own pool.
    jpeg_decompress_struct info;
    ErrorTrap trap;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = JumpOut;
    trap.manager.output_message = NoOutput;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.data()),
                 static_cast<unsigned long>(file.size()));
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

} // namespace platform
