#pragma once

#include <chrono>
#include <cstdio>

#include <jpeglib.h>

#include "platform/stop_request.h"

namespace platform {

// A JPEG with more scans than this is refused: a progressive file of a real picture has about
// ten, and each scan costs a pass over every block of its components however few bytes it holds.
constexpr int kMaxJpegScans = 300;

// How long one decode may take, at most, before it is given up; the largest map decodes in a
// few seconds.
std::chrono::milliseconds JpegDecodeBudget();
// Sets that budget (for tests); a zero or negative one puts back the default.
void SetJpegDecodeBudget(std::chrono::milliseconds budget);

// The deadline of one decode, set when it starts.
class DecodeDeadline {
public:
    DecodeDeadline() : m_end(std::chrono::steady_clock::now() + JpegDecodeBudget()) {}
    // Past the deadline, or the process is closing (see stop_request.h).
    bool Passed() const { return StopRequested() || std::chrono::steady_clock::now() > m_end; }

private:
    std::chrono::steady_clock::time_point m_end;
};

// The bounds of one libjpeg decode, kept by its progress monitor: past kMaxJpegScans scans or
// the deadline the decoder fails through its error handler. Plain data, so that it may live
// between the decoder's setjmp and its end.
struct JpegDecodeBounds {
    jpeg_progress_mgr manager; // first, so that the decoder's pointer is these bounds'
    DecodeDeadline deadline;

    void Attach(jpeg_decompress_struct& info);
};

// The number of scans of the JPEG file `file` (read from its start by its markers alone, no
// entropy-coded data decoded), counting no further than `limit` + 1; the stream's position is
// left anywhere. For the files given to decoders that take no progress monitor.
int CountJpegScans(std::FILE* file, int limit = kMaxJpegScans);

} // namespace platform
