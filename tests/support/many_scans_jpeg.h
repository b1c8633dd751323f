#pragma once

#include <QByteArray>
#include <QSize>

namespace testsupport {

// A valid progressive JPEG of `size` (a pattern of colours) with `extraScans` tiny scans of the
// first component appended before its end (14 bytes each for a 2048 x 1024 picture), each of
// which costs a decoder a pass over every block of that component. The file a hostile clouds
// server may send.
QByteArray ManyScansJpeg(QSize size, int extraScans);

} // namespace testsupport
