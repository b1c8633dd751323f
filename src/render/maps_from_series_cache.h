#pragma once

#include "render/map_cache.h"
#include "render/map_placing.h"

#include <optional>

namespace render {

// The maps of a picture of a series, from the series' cache (render/map_cache.h): each decoded
// and placed once for the whole series. The layers share the cache's placed bitmaps; the day
// map is copied into the canvas, a bitmap of an earlier picture when the series gave one back.
class MapsFromSeriesCache : public MapPlacing {
public:
    MapsFromSeriesCache(const MapTarget& target, MapCache& cache)
        : MapPlacing(target), m_cache(cache) {}

    bool MakeBitmaps(QImage& canvas) override;
    // The cache's prefetch, which does nothing when it holds the map placed already.
    void PlaceOverlayAhead(const QString& path) override;
    bool PlaceDay(const QString& path, QImage& canvas) override;
    bool PlaceLayer(const QString& path, QImage& layer) override { return Share(path, layer); }
    const QImage* PlaceThisMonth(const QString& path, QImage& canvas) override;
    bool PlaceOverlay(const QString& path) override { return Share(path, m_overlay); }
    void Forget(const QString& path) override { m_cache.Forget(path); }

private:
    float Centre() const;
    bool Fit() const;
    // The map at `path` as the cache placed it, its geometry taken and its damage noted.
    std::optional<PlacedMap> FromCache(const QString& path);
    // `layer` shares the cache's placed bitmap of the map at `path`.
    bool Share(const QString& path, QImage& layer);

    MapCache& m_cache;
    QImage m_thisMonth;
};

} // namespace render
