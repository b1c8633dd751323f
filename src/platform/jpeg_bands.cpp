#include "platform/jpeg_bands.h"

#include "platform/jpeg_error_trap.h"
#include "platform/row_bands.h"

#include <QFile>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

constexpr int kIccMarker = JPEG_APP0 + 2;

bool HasIccProfile(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == kIccMarker && marker->data_length >= 12 &&
            std::memcmp(marker->data, "ICC_PROFILE", 12) == 0)
            return true;
    }
    return false;
}

bool Takes(const jpeg_decompress_struct& info) {
    return info.num_components == 3 && !info.progressive_mode &&
           (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB) &&
           !HasIccProfile(info);
}

// What one decoder does: read the headers, and for a band, decode rows first to end - 1 into
// `bits`. Plain C data only between setjmp and the decoder's end, so that the jump back skips
// no destructor.
struct Job {
    std::FILE* file = nullptr;
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int first = 0, end = 0;
    bool headersOnly = false;
    // The picture's size: read from the headers for headersOnly, else the bitmap's.
    int width = 0, height = 0;
    bool taken = false; // out
};

bool Run(Job& job) {
    jpeg_decompress_struct info;
    JpegErrorTrap trap;
    trap.Attach(info);
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, job.file);
    jpeg_save_markers(&info, kIccMarker, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    job.taken = Takes(info);
    if (job.headersOnly) {
        job.width = int(info.image_width);
        job.height = int(info.image_height);
    }
    if (job.headersOnly || !job.taken) {
        jpeg_destroy_decompress(&info);
        return job.taken;
    }
    // The bytes B, G, R, A of each pixel are the 0xAARRGGBB word in memory; A comes as 0xFF.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    // Every band checks the picture against the bitmap it writes into.
    bool whole = int(info.output_width) == job.width && int(info.output_height) == job.height &&
                 info.output_components == 4;
    if (whole && job.first > 0)
        whole = int(jpeg_skip_scanlines(&info, JDIMENSION(job.first))) == job.first;
    while (whole && int(info.output_scanline) < job.end) {
        JSAMPROW row = job.bits + qsizetype(info.output_scanline) * job.stride;
        whole = jpeg_read_scanlines(&info, &row, 1) == 1;
    }
    const bool clean = whole && trap.manager.num_warnings == 0;
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    return clean;
}

} // namespace

namespace {

// The file opened for one decoder, closed with it.
struct OpenFile {
    explicit OpenFile(const QString& path) : file(std::fopen(QFile::encodeName(path), "rb")) {}
    ~OpenFile() {
        if (file)
            std::fclose(file);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    std::FILE* file;
};

} // namespace

bool IsBandDecodableJpeg(const QString& path, QSize& size) {
    const OpenFile open(path);
    if (!open.file)
        return false;
    Job job;
    job.file = open.file;
    job.headersOnly = true;
    if (!Run(job))
        return false;
    size = QSize(job.width, job.height);
    return true;
}

bool DecodeJpegInBands(const QString& path, QImage& out) {
    if (out.isNull() || out.depth() != 32)
        return false;
    const QSize size = out.size();
    uchar* const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    std::atomic<bool> clean = true;
    ForEachRowBand(size.height(), size.width(), [&](int first, int end) {
        const OpenFile open(path);
        Job job;
        job.file = open.file;
        job.width = size.width();
        job.height = size.height();
        job.bits = bits;
        job.stride = stride;
        job.first = first;
        job.end = end;
        if (!open.file || !Run(job))
            clean = false;
    });
    return clean;
}

} // namespace platform
