/*
 * Takes a render's maps from the cache shared by the pictures of a series. FromCache asks for the
 * placed map, takes over its geometry and notes damage for each picture, even when the decode was
 * an earlier one's. The day map is then copied into the canvas, while Share hands out the cached
 * bitmap itself.
 */
#include "render/maps_from_series_cache.h"

#include "platform/graphics.h"
#include "render/map_placement.h"
#include "settings/vo_settings.h"

namespace render {

bool MapsFromSeriesCache::MakeBitmaps(QImage& canvas) {
    // Every pixel of a canvas given back is written when the day map is put in.
    canvas = m_cache.TakeCanvas(m_target.size);
    return !canvas.isNull();
}

void MapsFromSeriesCache::PlaceOverlayAhead(const QString& path) {
    // Same centre and fit as in FromCache: a map placed ahead is used only when they match.
    m_cache.Prefetch(path, m_target.size, Centre(), Fit());
}

bool MapsFromSeriesCache::PlaceDay(const QString& path, QImage& canvas) {
    const auto placed = FromCache(path);
    // Copied because the picture is drawn on the canvas, while later pictures need the cached
    // bitmap unchanged.
    return placed && platform::CopyPixels(placed->image, canvas) == platform::GpStatus::Ok;
}

const QImage* MapsFromSeriesCache::PlaceThisMonth(const QString& path, QImage& /*canvas*/) {
    return Share(path, m_thisMonth) ? &m_thisMonth : nullptr;
}

float MapsFromSeriesCache::Centre() const {
    return CentreLongitude(m_target.settings, m_target.utc);
}

bool MapsFromSeriesCache::Fit() const {
    return m_target.settings.GetFitScreen() == 1;
}

std::optional<PlacedMap> MapsFromSeriesCache::FromCache(const QString& path) {
    auto placed = m_cache.Placed(path, m_target.size, Centre(), Fit());
    if (placed) {
        SetGeometry(placed->leftLongitude, placed->degreesPerColumn);
        if (placed->damaged)
            m_target.notes.Damaged(path);
    }
    return placed;
}

bool MapsFromSeriesCache::Share(const QString& path, QImage& layer) {
    const auto placed = FromCache(path);
    if (placed)
        layer = placed->image;
    return placed.has_value();
}

} // namespace render
