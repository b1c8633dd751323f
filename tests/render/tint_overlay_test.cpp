#include "render/tint_overlay.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kMap = 0xFF336699;

struct TintCase {
    QRgb overlay;
    QRgb expected;
};

TEST(TintOverlay, TheRedChannelOfTheOverlayIsTheLayersOpacity) {
    const TintCase cases[] = {
        {0xFF000000, kMap},                            // black: the map untouched
        {0xFFFFFFFF, kBlue},                           // white: the full layer colour
        {0xFFFF0000, kBlue},                           // pure red counts as white
        {0xFF00FF00, kMap},                            // pure green and blue give nothing
        {0xFF0000FF, kMap},       {0x00FFFFFF, kBlue}, // the overlay's own alpha plays no part
        {0xFF808080, 0xFF1933CC},                      // grey: about half and half
    };
    for (const auto& c : cases) {
        QImage map(3, 2, QImage::Format_ARGB32);
        map.fill(kMap);
        QImage overlay(3, 2, QImage::Format_ARGB32);
        overlay.fill(c.overlay);
        render::TintOverlay(map, overlay, kBlue);
        EXPECT_EQ(map.pixel(2, 1), c.expected) << std::hex << c.overlay;
    }
}

TEST(TintOverlay, OnlyTheOverlappingCornerIsDrawn) {
    QImage map(4, 4, QImage::Format_ARGB32);
    map.fill(kMap);
    QImage overlay(2, 6, QImage::Format_ARGB32);
    overlay.fill(0xFFFFFFFF);
    render::TintOverlay(map, overlay, kBlue);
    EXPECT_EQ(map.pixel(1, 3), kBlue);
    EXPECT_EQ(map.pixel(2, 0), kMap);
}

} // namespace
