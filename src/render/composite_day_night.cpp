#include "render/composite_day_night.h"

#include "platform/graphics.h"
#include "platform/row_bands.h"
#include "render/altitude_thresholds.h"
#include "render/column_longitudes.h"
#include "render/day_night_pixel.h"
#include "render/fixed_point_mix.h"
#include "render/moonlight.h"
#include "render/solar.h"
#include "render/sun_geometry.h"
#include "settings/vo_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace render {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

bool Matches(const QImage& image, const QImage& out) {
    return !image.isNull() && image.format() == platform::kArgb32 && image.size() == out.size();
}

// For one cloud cover (mean 0-255): the share left to the pixel below, and the tint's share of
// each channel by day and at full night, as integers (see fixed_point_mix.h).
struct CloudTerms {
    uint64_t clear = 0;
    std::array<uint64_t, 3> dayTint{};   // red, green, blue
    std::array<uint64_t, 3> nightTint{}; // red, green, blue
};

std::vector<CloudTerms> MakeCloudTerms(uint32_t dayTint, uint32_t nightTint) {
    const FixedCoverTable cover = MakeFixedCoverTable();
    std::vector<CloudTerms> terms(256);
    for (uint32_t c = 0; c < 256; ++c) {
        terms[c].clear = cover.byMean[c].second;
        for (int i = 0; i < 3; ++i) {
            terms[c].dayTint[i] = cover.byMean[c].first * ChannelOf(dayTint, 16 - 8 * i);
            terms[c].nightTint[i] = cover.byMean[c].first * ChannelOf(nightTint, 16 - 8 * i);
        }
    }
    return terms;
}

// Truncation of (clear share * pixel channel + tint term) for each channel; opaque.
inline uint32_t CloudOver(uint64_t clear, const std::array<uint64_t, 3>& tint, uint32_t pixel) {
    auto channel = [&](int i) {
        const int shift = 16 - 8 * i;
        return uint32_t((clear * ChannelOf(pixel, shift) + tint[i]) >> 32) << shift;
    };
    return 0xFF000000u | channel(0) | channel(1) | channel(2);
}

// What stays the same over a whole pass.
struct Pass {
    DayNightMix mix;
    AltitudeSineThresholds bounds;
    FixedShares night;                // the twilight mix at full night: night share, day share
    std::vector<CloudTerms> clouds;   // by the clouds pixel's mean
    std::vector<double> cosHourAngle; // per column
    float sinDecl = 0, cosDecl = 0;
    Moonlight moon; // off unless the settings ask for it
};

// A night pixel (or a twilight pixel darkened by `darkness`, 0-1) under the Moon.
inline uint32_t UnderTheMoon(const Moonlight& moon, const MoonRow& row, float cosH, uint32_t shaded,
                             uint32_t day, double darkness = 1.0) {
    const uint32_t light = MoonlightAt(moon, row, cosH);
    if (light == 0)
        return shaded;
    return Moonlit(shaded, day, darkness == 1.0 ? light : uint32_t(light * darkness));
}

// How dark a twilight pixel is: 0 at the band's day edge, 1 at its night edge.
inline double TwilightDarkness(const DayNightMix& mix, float altitude) {
    const double full = 255.0 - mix.nightFloor;
    if (!(full > 0))
        return 0;
    const double d = (255.0 - DayWeight(mix, Band::Twilight, altitude)) / full;
    return d < 0 ? 0 : (d > 1 ? 1 : d);
}

// One row without clouds. Day pixels are not touched at all; night pixels take the fixed night
// mix; only twilight pixels need the arcsine. With kMoon, night and twilight pixels take the
// Moon's light as well.
template <bool kMoon>
void ShadeRow(const Pass& p, float sinLat, float cosLat, const MoonRow& moon, uint32_t* out,
              const uint32_t* night, int width) {
    // The two products of the altitude's sine that depend on the row alone; each is a product
    // of two single values, so it is exact in double.
    const double cosCos = double(cosLat) * p.cosDecl;
    const double sinSin = double(sinLat) * p.sinDecl;
    const double* cosH = p.cosHourAngle.data();
    for (int x = 0; x < width; ++x) {
        const float s = Single(cosCos * cosH[x] + sinSin);
        if (s >= p.bounds.dayFrom)
            continue;
        if (s <= p.bounds.nightTo) {
            const uint32_t shaded = FixedMix(p.night, night[x], out[x]);
            if constexpr (kMoon)
                out[x] = UnderTheMoon(p.moon, moon, p.moon.cosHourAngle[x], shaded, out[x]);
            else
                out[x] = shaded;
        } else if constexpr (kMoon) {
            const float altitude = AltitudeOfSine(s);
            const uint32_t shaded = ShadePixel(p.mix, altitude, out[x], night[x]);
            out[x] = UnderTheMoon(p.moon, moon, p.moon.cosHourAngle[x], shaded, out[x],
                                  TwilightDarkness(p.mix, altitude));
        } else {
            out[x] = ShadePixel(p.mix, AltitudeOfSine(s), out[x], night[x]);
        }
    }
}

// One row with clouds. Under the Moon, the clouds it lights are those of the day side.
template <bool kMoon>
void ShadeCloudedRow(const Pass& p, float sinLat, float cosLat, const MoonRow& moon, uint32_t* out,
                     const uint32_t* night, const uint32_t* clouds, int width) {
    const double cosCos = double(cosLat) * p.cosDecl;
    const double sinSin = double(sinLat) * p.sinDecl;
    const double* cosH = p.cosHourAngle.data();
    for (int x = 0; x < width; ++x) {
        const float s = Single(cosCos * cosH[x] + sinSin);
        const CloudTerms& cloud = p.clouds[CloudMean(clouds[x])];
        if (s >= p.bounds.dayFrom) {
            out[x] = CloudOver(cloud.clear, cloud.dayTint, out[x]);
        } else if (s <= p.bounds.nightTo) {
            const uint32_t mixed = FixedMix(p.night, night[x], out[x]);
            const uint32_t shaded = CloudOver(cloud.clear, cloud.nightTint, mixed);
            if constexpr (kMoon)
                out[x] = UnderTheMoon(p.moon, moon, p.moon.cosHourAngle[x], shaded,
                                      CloudOver(cloud.clear, cloud.dayTint, out[x]));
            else
                out[x] = shaded;
        } else if constexpr (kMoon) {
            const float altitude = AltitudeOfSine(s);
            const uint32_t shaded = ShadeCloudedPixel(p.mix, altitude, out[x], night[x], clouds[x]);
            out[x] = UnderTheMoon(p.moon, moon, p.moon.cosHourAngle[x], shaded,
                                  CloudOver(cloud.clear, cloud.dayTint, out[x]),
                                  TwilightDarkness(p.mix, altitude));
        } else {
            out[x] = ShadeCloudedPixel(p.mix, AltitudeOfSine(s), out[x], night[x], clouds[x]);
        }
    }
}

} // namespace

struct DayNightPass::State {
    Pass p;
    SunGeometry sun;
    int width = 0, height = 0;
    uchar* outBits = nullptr;
    const uchar* nightBits = nullptr;
    const uchar* cloudBits = nullptr; // null: a pass without clouds
    qsizetype outStride = 0, nightStride = 0, cloudStride = 0;
    float rowStep = 0;
};

DayNightPass::DayNightPass(QImage& bmOut, const QImage& night, const platform::SystemTime& utc,
                           const CVOSettings& settings, const QImage& clouds, int cloudsLoaded) {
    const bool withClouds = cloudsLoaded == 1;
    // Every bitmap the pass reads must be there at the output's size; otherwise nothing changes.
    if (bmOut.isNull() || bmOut.format() != platform::kArgb32 || !Matches(night, bmOut) ||
        (withClouds && !Matches(clouds, bmOut)))
        return;
    m_state = std::make_unique<State>();
    State& s = *m_state;
    Pass& p = s.p;
    p.mix = MakeDayNightMix(settings.GetSunset(), settings.GetMaxNightTrans(),
                            settings.GetColorClouds());
    s.sun = SunGeometryAt(utc);
    p.sinDecl = s.sun.sinDecl;
    p.cosDecl = s.sun.cosDecl;
    p.bounds = FindAltitudeSineThresholds(p.mix);
    const MixShares nightShares = SharesOf(p.mix.nightFloor);
    if (const auto fixed = FixedSharesOf(nightShares.night, nightShares.day))
        p.night = *fixed;
    else // settings out of range: night pixels go the long way, like twilight
        p.bounds.nightTo = -std::numeric_limits<float>::infinity();
    // The tint dimmed by the night weight: the mix of white clouds over black.
    const uint32_t nightTint = NightCloudMix({1.0, 0.0}, p.mix.nightFloor, 0, p.mix.cloudTint);
    if (withClouds)
        p.clouds = MakeCloudTerms(p.mix.cloudTint, nightTint);
    p.moon = MoonlightFor(settings, utc);

    s.width = bmOut.width();
    s.height = bmOut.height();
    // Rows are shaded through pointers taken once here, on the calling thread: the bitmap is
    // detached now and never again.
    s.outBits = bmOut.bits();
    s.outStride = bmOut.bytesPerLine();
    s.nightBits = night.constBits();
    s.nightStride = night.bytesPerLine();
    if (withClouds) {
        s.cloudBits = clouds.constBits();
        s.cloudStride = clouds.bytesPerLine();
    }
    s.rowStep = Single(180.0 / s.height);
}

DayNightPass::~DayNightPass() = default;

void DayNightPass::SetColumns(float leftLongitude, float degreesPerColumn) {
    if (!m_state)
        return;
    State& s = *m_state;
    const std::vector<float> longitudes =
        ColumnLongitudes(leftLongitude, degreesPerColumn, s.width);
    s.p.cosHourAngle.resize(s.width);
    for (int x = 0; x < s.width; ++x)
        s.p.cosHourAngle[x] = CosHourAngle(longitudes[x], s.sun.sidereal, s.sun.rightAscension);
    Moonlight& moon = s.p.moon;
    if (moon.On()) {
        moon.cosHourAngle.resize(s.width);
        for (int x = 0; x < s.width; ++x)
            moon.cosHourAngle[x] =
                float(std::cos((double(longitudes[x]) + moon.hourAngleOffset) * kRadiansPerDegree));
    }
}

void DayNightPass::ShadeRows(int firstRow, int endRow) const {
    if (!m_state)
        return;
    const State& s = *m_state;
    for (int y = std::max(firstRow, 0); y < std::min(endRow, s.height); ++y) {
        const float latRad = Single((90.0 - double(y) * s.rowStep) * kDegToRad);
        const float sinLat = Single(std::sin(double(latRad)));
        const float cosLat = Single(std::cos(double(latRad)));
        auto* out = reinterpret_cast<uint32_t*>(s.outBits + y * s.outStride);
        const auto* nightRow = reinterpret_cast<const uint32_t*>(s.nightBits + y * s.nightStride);
        const MoonRow moon = MoonRowOf(s.p.moon, sinLat, cosLat);
        const bool moonlit = MoonLightsRow(s.p.moon, moon);
        if (s.cloudBits) {
            const auto* cloudRow =
                reinterpret_cast<const uint32_t*>(s.cloudBits + y * s.cloudStride);
            if (moonlit)
                ShadeCloudedRow<true>(s.p, sinLat, cosLat, moon, out, nightRow, cloudRow, s.width);
            else
                ShadeCloudedRow<false>(s.p, sinLat, cosLat, moon, out, nightRow, cloudRow, s.width);
        } else if (moonlit) {
            ShadeRow<true>(s.p, sinLat, cosLat, moon, out, nightRow, s.width);
        } else {
            ShadeRow<false>(s.p, sinLat, cosLat, moon, out, nightRow, s.width);
        }
    }
}

void CompositeDayNight(QImage& bmOut, const QImage& night, const platform::SystemTime& utc,
                       float leftLongitude, float degreesPerColumn, const CVOSettings& settings,
                       const QImage& clouds, int cloudsLoaded) {
    DayNightPass pass(bmOut, night, utc, settings, clouds, cloudsLoaded);
    if (!pass.Ready())
        return;
    pass.SetColumns(leftLongitude, degreesPerColumn);
    // Rows are independent: they are shaded in bands on every core.
    platform::ForEachRowBand(bmOut.height(), bmOut.width(),
                             [&](int firstRow, int endRow) { pass.ShadeRows(firstRow, endRow); });
}

} // namespace render
