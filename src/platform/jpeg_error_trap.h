#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

// libjpeg reports errors by calling error_exit, which must not return: with this trap it jumps
// back to the setjmp of `jump` in the decoder's (or encoder's) set-up. Warnings (damaged data the
// decoder works round) are only counted, in manager.num_warnings; nothing is printed.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;

    // Sets the trap as the error handler of `info`, a decoder's or an encoder's.
    template <typename Info> void Attach(Info& info) {
        info.err = jpeg_std_error(&manager);
        manager.error_exit = [](j_common_ptr common) {
            std::longjmp(reinterpret_cast<JpegErrorTrap*>(common->err)->jump, 1);
        };
        manager.output_message = [](j_common_ptr) {};
    }
};

} // namespace platform
