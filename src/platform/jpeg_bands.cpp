#include "platform/jpeg_bands.h"

#include "platform/jpeg_bounds.h"
#include "platform/jpeg_error_trap.h"
#include "platform/jpeg_file_source.h"
#include "platform/row_bands.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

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

// What one decoder does: read the headers, and for a band, decode rows first to end - 1 into a
// buffer of `capacity` rows whose top row is row `bufferFirst`. With `handOn` set the buffer is
// handed on whenever it is full and when the band ends; handOn returns the first row to keep,
// which then moves to the top of the buffer. Plain C data only between setjmp and the decoder's
// end, so that the jump back skips no destructor.
struct Job {
    std::FILE* file = nullptr;
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int bufferFirst = 0;
    int capacity = 0;
    int first = 0, end = 0;
    int (*handOn)(void* context, int first, int end) = nullptr;
    void* context = nullptr;
    bool headersOnly = false;
    int denominator = 1; // the reduction's
    // The picture's size: its full size read from the headers for headersOnly, else the
    // bitmap's.
    int width = 0, height = 0;
    bool taken = false;          // out
    qint64 progressiveBytes = 0; // out, for headersOnly
    std::exception_ptr thrown;   // out: what handOn threw, for the caller to throw again
    int scans = 0;               // out, for headersOnly: the scans counted, up to the limit + 1
    bool damaged = false;        // out: the decoder worked round damage (a file cut short)
};

qint64 CoefficientBytes(const jpeg_decompress_struct& info) {
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c)
        bytes += qint64(info.comp_info[c].width_in_blocks) *
                 qint64(info.comp_info[c].height_in_blocks) * qint64(sizeof(JBLOCK));
    return bytes;
}

// Hands the full buffer on and moves the rows to keep to its top; `row` is the next to decode.
void Slide(Job& job, int row) {
    const int keep = job.handOn(job.context, job.bufferFirst, row);
    std::memmove(job.bits, job.bits + qsizetype(keep - job.bufferFirst) * job.stride,
                 size_t(row - keep) * size_t(job.stride));
    job.bufferFirst = keep;
}

// Runs a hand-on of rows; what it throws is kept in the job for after the decoder's end, and
// ends the decode.
template <typename Step> bool HandsOn(Job& job, const Step& step) {
    try {
        step();
        return true;
    } catch (...) {
        job.thrown = std::current_exception();
        return false;
    }
}

bool Run(Job& job) {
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
    UseJpegFileSource(info, job.file);
    jpeg_save_markers(&info, kIccMarker, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    job.taken = Takes(info);
    if (job.headersOnly) {
        job.width = int(info.image_width);
        job.height = int(info.image_height);
        const bool progressive = info.progressive_mode;
        if (progressive)
            job.progressiveBytes = CoefficientBytes(info);
        jpeg_destroy_decompress(&info);
        // A sequential file has a scan a component at most, and its decoders count them.
        job.scans =
            progressive && std::fseek(job.file, 0, SEEK_SET) == 0 ? CountJpegScans(job.file) : 1;
        return true;
    }
    if (!job.taken) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The bytes B, G, R, A of each pixel are the 0xAARRGGBB word in memory; A comes as 0xFF.
    info.out_color_space = JCS_EXT_BGRA;
    info.scale_num = 1;
    info.scale_denom = unsigned(job.denominator);
    jpeg_start_decompress(&info);
    // Every band checks the picture against the bitmap it writes into.
    bool whole = int(info.output_width) == job.width && int(info.output_height) == job.height &&
                 info.output_components == 4;
    if (whole && job.first > 0)
        whole = int(jpeg_skip_scanlines(&info, JDIMENSION(job.first))) == job.first;
    while (whole && int(info.output_scanline) < job.end) {
        const int row = int(info.output_scanline);
        if (row - job.bufferFirst == job.capacity)
            whole = HandsOn(job, [&] { Slide(job, row); });
        if (!whole)
            break;
        JSAMPROW out = job.bits + qsizetype(row - job.bufferFirst) * job.stride;
        whole = jpeg_read_scanlines(&info, &out, 1) == 1;
    }
    if (whole && job.handOn)
        whole = HandsOn(job, [&] { job.handOn(job.context, job.bufferFirst, job.end); });
    // Warnings (damage worked round) leave rows made up as a decode from the top makes them up.
    job.damaged = trap.manager.num_warnings > 0;
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    return whole;
}

} // namespace

namespace {

// The file opened for one decoder, closed with it.
struct OpenFile {
    explicit OpenFile(const QString& path) {
        DataFile data(path);
        file = data.TakeStream();
    }
    explicit OpenFile(DataFile& data) : file(data.TakeStream()) {}
    ~OpenFile() {
        if (file)
            std::fclose(file);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    std::FILE* file = nullptr;
};

} // namespace

JpegHeader ReadJpegHeader(const QString& path) {
    JpegHeader header;
    DataFile data(path);
    header.refusal = data.Refusal();
    const OpenFile open(data);
    if (!open.file)
        return header;
    Job job;
    job.file = open.file;
    job.headersOnly = true;
    header.isJpeg = Run(job);
    if (header.isJpeg) {
        header.size = QSize(job.width, job.height);
        header.bandDecodable = job.taken;
        header.progressiveBytes = job.progressiveBytes;
        header.scans = job.scans;
    }
    return header;
}

bool IsBandDecodableJpeg(const QString& path, QSize& size) {
    const JpegHeader header = ReadJpegHeader(path);
    if (!header.bandDecodable)
        return false;
    size = header.size;
    return true;
}

bool DecodeJpegInBands(const QString& path, QImage& out, JpegReduction reduction, bool* damaged) {
    if (out.isNull() || out.depth() != 32)
        return false;
    const QSize size = out.size();
    uchar* const bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    std::atomic<bool> clean = true, anyDamage = false;
    ForEachRowBand(size.height(), size.width(), [&](int first, int end) {
        const OpenFile open(path);
        Job job;
        job.file = open.file;
        job.width = size.width();
        job.height = size.height();
        job.bits = bits;
        job.stride = stride;
        job.capacity = size.height();
        job.first = first;
        job.end = end;
        job.denominator = reduction.Denominator();
        if (!open.file || !Run(job))
            clean = false;
        if (job.damaged)
            anyDamage = true;
    });
    if (damaged)
        *damaged = anyDamage;
    return clean;
}

namespace {

// Rows handed on in windows of about this many bytes: enough rows that a window's drawing costs
// little beside its pixels, few enough that they are still in the cache when they are drawn.
constexpr qsizetype kWindowBytes = qsizetype(1) << 20;

// The state of one band's windows, reached from Job::handOn.
struct WindowedBand {
    const std::function<void(const JpegWindow&)>* take;
    QSize size;
    qsizetype stride;
    uchar* buffer;
    int margin;
    int bandEnd;   // the band's own rows end here
    int decodeEnd; // and its decoder goes on to here, for the margin
    int nextOwn;   // the first own row not yet handed on
};

int HandOnWindow(void* context, int first, int end) {
    auto& band = *static_cast<WindowedBand*>(context);
    const int ownEnd = end == band.decodeEnd ? band.bandEnd : end - band.margin;
    if (ownEnd > band.nextOwn) {
        const QImage rows(band.buffer, band.size.width(), end - first, band.stride,
                          QImage::Format_RGB32);
        (*band.take)(JpegWindow{rows, first, end, band.nextOwn, ownEnd});
        band.nextOwn = ownEnd;
    }
    return std::max(first, ownEnd - band.margin);
}

} // namespace

bool DecodeJpegInWindows(const QString& path, QSize size, int margin, int maxBands,
                         const std::function<void(const JpegWindow&)>& take,
                         JpegReduction reduction, bool* damaged) {
    if (size.isEmpty() || margin < 0)
        return false;
    const qsizetype stride = qsizetype(size.width()) * 4;
    const int capacity = std::max(8, int(kWindowBytes / stride) - 2 * margin) + 2 * margin;
    std::atomic<bool> clean = true, anyDamage = false;
    ForEachRowBand(
        size.height(), size.width(),
        [&](int first, int end) {
            const std::unique_ptr<uchar[]> buffer(new (std::nothrow)
                                                      uchar[size_t(capacity) * size_t(stride)]);
            const OpenFile open(path);
            if (!buffer || !open.file) {
                clean = false;
                return;
            }
            WindowedBand band{&take,
                              size,
                              stride,
                              buffer.get(),
                              margin,
                              end,
                              std::min(size.height(), end + margin),
                              first};
            Job job;
            job.file = open.file;
            job.width = size.width();
            job.height = size.height();
            job.bits = buffer.get();
            job.stride = stride;
            job.first = std::max(0, first - margin);
            job.bufferFirst = job.first;
            job.capacity = capacity;
            job.end = band.decodeEnd;
            job.handOn = &HandOnWindow;
            job.context = &band;
            job.denominator = reduction.Denominator();
            if (!Run(job))
                clean = false;
            if (job.damaged)
                anyDamage = true;
            if (job.thrown)
                std::rethrow_exception(job.thrown);
        },
        maxBands);
    if (damaged)
        *damaged = anyDamage;
    return clean;
}

} // namespace platform
