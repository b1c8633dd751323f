#include "platform/jpeg_splice.h"

#include <optional>

namespace platform {
namespace {

constexpr uchar kMarker = 0xFF;
constexpr uchar kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA;
constexpr uchar kBaselineFrame = 0xC0, kRestartInterval = 0xDD, kFirstRestart = 0xD0;

// Where a band file's parts lie: the offset of its baseline frame header's segment, whether
// it declares a restart interval, and where its entropy-coded data begins and ends (before
// the end-of-image marker).
struct BandParts {
    qsizetype frame = -1;
    bool restartInterval = false;
    qsizetype dataBegin = 0, dataEnd = 0;
};

int BigEndian16(QByteArrayView bytes, qsizetype at) {
    return uchar(bytes[at]) << 8 | uchar(bytes[at + 1]);
}

std::optional<BandParts> PartsOf(QByteArrayView file) {
    const qsizetype size = file.size();
    if (size < 4 || uchar(file[0]) != kMarker || uchar(file[1]) != kStartOfImage ||
        uchar(file[size - 2]) != kMarker || uchar(file[size - 1]) != kEndOfImage)
        return std::nullopt;
    BandParts parts;
    qsizetype at = 2;
    // Marker segments up to the scan's header: each a marker and a length that counts itself.
    while (at + 4 <= size) {
        if (uchar(file[at]) != kMarker)
            return std::nullopt;
        const uchar marker = uchar(file[at + 1]);
        const int length = BigEndian16(file, at + 2);
        if (length < 2 || at + 2 + length > size)
            return std::nullopt;
        if (marker == kBaselineFrame)
            parts.frame = at;
        else if (marker == kRestartInterval)
            parts.restartInterval = true;
        else if (marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                 marker != 0xCC)
            return std::nullopt; // not a baseline frame
        at += 2 + length;
        if (marker == kStartOfScan) {
            if (parts.frame < 0)
                return std::nullopt;
            parts.dataBegin = at;
            parts.dataEnd = size - 2;
            return parts;
        }
    }
    return std::nullopt;
}

} // namespace

QByteArray SpliceJpegBands(const QList<QByteArray>& bands, int height) {
    if (bands.isEmpty() || height <= 0 || height > 0xFFFF)
        return {};
    QList<BandParts> parts;
    qsizetype total = 2;
    for (const QByteArray& band : bands) {
        const auto found = PartsOf(band);
        if (!found)
            return {};
        parts << *found;
        total += found->dataEnd - (parts.size() == 1 ? 0 : found->dataBegin) + 2;
    }
    if (bands.size() > 1 && !parts[0].restartInterval)
        return {};
    QByteArray whole;
    whole.reserve(total);
    whole.append(bands[0].constData(), parts[0].dataEnd);
    // The frame header: marker, length, sample precision, then the number of lines.
    const qsizetype lines = parts[0].frame + 5;
    whole[lines] = char(height >> 8);
    whole[lines + 1] = char(height & 0xFF);
    for (qsizetype i = 1; i < bands.size(); ++i) {
        whole.append(char(kMarker));
        whole.append(char(kFirstRestart + (i - 1) % 8));
        whole.append(bands[i].constData() + parts[i].dataBegin,
                     parts[i].dataEnd - parts[i].dataBegin);
    }
    whole.append(char(kMarker));
    whole.append(char(kEndOfImage));
    return whole;
}

} // namespace platform
