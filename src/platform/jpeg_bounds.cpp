/*
 * Bounds the work a JPEG may cost, in two ways. Once attached to a decoder, the bounds have
 * libjpeg call a monitor as it works, which ends the decode through the error handler when the
 * scans or the time run out. The scan counter needs no decoder: it walks the markers of a file
 * through a buffered reader and stops as soon as the limit is exceeded. The time budget is one
 * value for the whole process.
 */
#include "platform/jpeg_bounds.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include <jerror.h>

namespace platform {
namespace {

constexpr std::chrono::milliseconds kDefaultBudget{20000};

// Read when a DecodeDeadline is constructed, so a new value leaves decodes already under way as
// they were.
std::atomic<long long> g_budgetMs{kDefaultBudget.count()};

// The cast back from `progress` holds only while `manager` is the first member of
// JpegDecodeBounds.
void Monitor(j_common_ptr common) {
    auto& bounds = *reinterpret_cast<JpegDecodeBounds*>(common->progress);
    const auto& info = *reinterpret_cast<j_decompress_ptr>(common);
    if (info.input_scan_number <= kMaxJpegScans && !bounds.deadline.Passed())
        return;
    ERREXIT(common, JERR_NOT_COMPILED); // any error: the trap's handler ends the decode
}

// Reads a file a buffer at a time, byte by byte.
class ByteReader {
public:
    explicit ByteReader(std::FILE* file) : m_file(file) {}
    // The next byte, or -1 at the end.
    int Next() {
        if (m_at == m_end && !Fill())
            return -1;
        return m_buffer[m_at++];
    }
    // Skips to the next 0xFF byte; false at the end.
    bool ToMarkerByte() {
        for (;;) {
            if (m_at == m_end && !Fill())
                return false;
            const void* found = std::memchr(m_buffer + m_at, 0xFF, m_end - m_at);
            if (found) {
                // The 0xFF itself stays unread: the next call of Next returns it.
                m_at = size_t(static_cast<const unsigned char*>(found) - m_buffer);
                return true;
            }
            m_at = m_end;
        }
    }
    // A zero or negative count skips nothing and succeeds, as for a segment length below 2.
    bool Skip(long count) {
        while (count > 0) {
            if (m_at == m_end && !Fill())
                return false;
            const size_t step = std::min(size_t(count), m_end - m_at);
            m_at += step;
            count -= long(step);
        }
        return true;
    }

private:
    bool Fill() {
        m_at = 0;
        m_end = std::fread(m_buffer, 1, sizeof m_buffer, m_file);
        return m_end > 0;
    }

    std::FILE* m_file;
    unsigned char m_buffer[64 * 1024];
    size_t m_at = 0, m_end = 0;
};

bool StandsAlone(int marker) {
    // Stuffed zero, TEM, RSTn, SOI: no length follows.
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

} // namespace

std::chrono::milliseconds JpegDecodeBudget() {
    return std::chrono::milliseconds(g_budgetMs.load());
}

void SetJpegDecodeBudget(std::chrono::milliseconds budget) {
    g_budgetMs = budget.count() > 0 ? budget.count() : kDefaultBudget.count();
}

// To be called after jpeg_create_decompress, which clears `info.progress`; the decoder keeps a
// pointer, so these bounds must outlive its work.
void JpegDecodeBounds::Attach(jpeg_decompress_struct& info) {
    manager.progress_monitor = Monitor;
    manager.pass_counter = 0;
    manager.pass_limit = 0;
    manager.completed_passes = 0;
    manager.total_passes = 0;
    info.progress = &manager;
}

int CountJpegScans(std::FILE* file, int limit) {
    // On the heap, as the reader holds its 64 KiB buffer within itself.
    auto reader = std::make_unique<ByteReader>(file);
    int scans = 0;
    // With a limit of 300 the loop ends at 301 scans, enough to tell that the file is past it.
    while (scans <= limit && reader->ToMarkerByte()) {
        int marker = reader->Next();
        // Passes the 0xFF just found and any fill bytes after it: FF FF DA gives DA.
        while (marker == 0xFF)
            marker = reader->Next();
        if (marker < 0 || marker == 0xD9) // the end, or the end-of-image marker
            break;
        if (StandsAlone(marker))
            continue;
        const int high = reader->Next(), low = reader->Next();
        if (low < 0)
            break;
        if (marker == 0xDA)
            ++scans;
        // The length counts its own two bytes: 00 0C leaves 10 to skip. After a scan's header the
        // search goes on through its entropy-coded data, where a stuffed FF 00 is passed over
        // above.
        if (!reader->Skip(long(high << 8 | low) - 2))
            break;
    }
    return scans;
}

} // namespace platform
