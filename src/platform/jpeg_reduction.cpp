/*
 * Works out libjpeg's reduced sizes and picks the largest denominator whose picture still meets a
 * minimum size.
 */
#include "platform/jpeg_reduction.h"

namespace platform {
namespace {

// The 64-bit sum cannot overflow; 1001 over 8 gives 1008 / 8 = 126.
int DividedRoundingUp(int length, int denominator) {
    return int((qint64(length) + denominator - 1) / denominator);
}

} // namespace

JpegReduction JpegReduction::Keeping(QSize full, QSize minimum) {
    if (full.isEmpty() || (minimum.width() <= 0 && minimum.height() <= 0))
        return {};
    int denominator = 1;
    for (const int next : {2, 4, 8}) {
        const QSize reduced = JpegReduction(next).Of(full);
        // For 4000 pixels and a minimum of 900, 2000 and 1000 pass and 500 stops, leaving 4.
        if (reduced.width() < minimum.width() || reduced.height() < minimum.height())
            break;
        denominator = next;
    }
    return JpegReduction(denominator);
}

QSize JpegReduction::Of(QSize full) const {
    return {DividedRoundingUp(full.width(), m_denominator),
            DividedRoundingUp(full.height(), m_denominator)};
}

} // namespace platform
