#pragma once

#include <QSize>

namespace platform {

// libjpeg's scaling in the DCT: a JPEG decoded at 1/1, 1/2, 1/4 or 1/8 of its size, for the cost
// of the smaller picture (a reduced decode averages the pixels it leaves out).
class JpegReduction {
public:
    JpegReduction() = default;

    // The strongest reduction of a picture of `full` pixels that still decodes to at least
    // `minimum` in both directions; a width or height of 0 in `minimum` asks nothing in that
    // direction. None (1/1) when `minimum` asks nothing, or when the half-size
    // picture would be smaller than asked.
    static JpegReduction Keeping(QSize full, QSize minimum);

    // 1, 2, 4 or 8.
    int Denominator() const { return m_denominator; }
    // The size libjpeg decodes a picture of `full` pixels to: each side divided, rounded up.
    QSize Of(QSize full) const;

    bool operator==(const JpegReduction&) const = default;

private:
    explicit JpegReduction(int denominator) : m_denominator(denominator) {}
    int m_denominator = 1;
};

} // namespace platform
