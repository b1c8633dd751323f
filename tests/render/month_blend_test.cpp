/*
 * Checks the month blend's byte arithmetic against an integer formula for every pair of bytes at
 * every opacity, then a whole-image blend written back into its own first input, with a pixel
 * transparent in both months and a size mismatch.
 */
#include "render/month_blend.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(MonthBlend, EveryByteIsRoundedAsTheFormulaSays) {
    for (uint32_t opacity = 0; opacity < 256; ++opacity)
        for (uint32_t current = 0; current < 256; ++current)
            for (uint32_t next = 0; next < 256; ++next) {
                const uint32_t exact = (current * (255 - opacity) + next * opacity + 127) / 255;
                if (render::BlendMonthByte(current, next, opacity) != exact)
                    FAIL() << current << " " << next << " " << opacity;
            }
}

TEST(MonthBlend, BlendsInPlaceAndKeepsUncoveredPixelsTransparent) {
    QImage current(4, 2, QImage::Format_ARGB32), next(4, 2, QImage::Format_ARGB32);
    current.fill(qRgba(80, 80, 80, 255));
    next.fill(qRgba(100, 100, 100, 255));
    current.setPixel(3, 1, 0); // a column no map covered
    next.setPixel(3, 1, 0);
    // Grey 80 and 100 at opacity 127 give (80 * 128 + 100 * 127 + 127) / 255 = 90; without the 127
    // added for rounding it would be 89.
    ASSERT_TRUE(render::BlendMonths(current, next, 127, current));
    EXPECT_EQ(current.pixel(0, 0), qRgba(90, 90, 90, 255));
    EXPECT_EQ(current.pixel(3, 1), 0u);
    QImage small(2, 2, QImage::Format_ARGB32);
    EXPECT_FALSE(render::BlendMonths(current, small, 127, current));
}

} // namespace
