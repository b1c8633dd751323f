/*
 * Shades a map pixel by pixel for one UTC moment, on a single thread, to give a yardstick for the
 * composite pass. The Sun's position is worked out once, the sine and cosine of latitude once per
 * row and the cosine of the hour angle once per column, and the inner loop only combines them. The
 * result overwrites out, so night and clouds, when given, must be at least as large.
 */
#pragma once

#include "platform/system_time.h"
#include "render/day_night_pixel.h"
#include "render/single.h"
#include "render/solar.h"

#include <QImage>

#include <cmath>
#include <vector>

namespace testsupport {

// The pass written straight from its description: columns outside, rows inside, the altitude
// of every pixel through the arcsine.
inline void ReferenceComposite(QImage& out, const QImage& night, const platform::SystemTime& utc,
                               float left, float perColumn, const render::DayNightMix& mix,
                               const QImage* clouds) {
    using namespace render;
    const float jd =
        JulianDay(utc.wYear, utc.wMonth, utc.wDay, utc.wHour, utc.wMinute, utc.wSecond);
    const float ut = UniversalHours(utc.wHour, utc.wMinute, utc.wSecond);
    float alpha = 0, delta = 0;
    SunPosition(jd, alpha, delta);
    const float g = SiderealDegrees(jd, ut);
    const float deltaRad = Single(double(delta) * kDegToRad);
    const float sinDelta = Single(std::sin(double(deltaRad)));
    const float cosDelta = Single(std::cos(double(deltaRad)));
    const int width = out.width(), height = out.height();
    const float rowStep = Single(180.0 / height);
    std::vector<float> sinPhi(height), cosPhi(height);
    for (int y = 0; y < height; ++y) {
        // Row 0 lies exactly on 90 north and the last row one step short of the south pole: with a
        // height of 180, row 179 is at -89.
        const float phiRad = Single((90.0 - y * double(rowStep)) * kDegToRad);
        sinPhi[y] = Single(std::sin(double(phiRad)));
        cosPhi[y] = Single(std::cos(double(phiRad)));
    }
    // Starts one step early because the loop adds before it uses: with left -180 and perColumn 1,
    // lambda starts at -181 and column 0 gets -180.
    float lambda = Single(double(left) - perColumn);
    for (int x = 0; x < width; ++x) {
        lambda = Single(double(lambda) + perColumn);
        if (lambda > 180)
            lambda = Single(double(lambda) - 360);
        const float cosH = CosHourAngle(lambda, g, alpha);
        for (int y = 0; y < height; ++y) {
            const float a =
                AltitudeOfSine(AltitudeSine(sinPhi[y], cosPhi[y], sinDelta, cosDelta, cosH));
            const uint32_t p = out.pixel(x, y), q = night.pixel(x, y);
            out.setPixel(x, y,
                         clouds ? ShadeCloudedPixel(mix, a, p, q, clouds->pixel(x, y))
                                : ShadePixel(mix, a, p, q));
        }
    }
}

} // namespace testsupport
