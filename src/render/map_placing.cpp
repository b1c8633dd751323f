/*
 * Picks how a render places its maps: a cache is looked at first, so `lightAsPlaced` counts only
 * without one, and plain decoding is what remains.
 */
#include "render/map_placing.h"

#include "render/maps_decoded_here.h"
#include "render/maps_from_series_cache.h"
#include "render/maps_lit_as_placed.h"

namespace render {

std::unique_ptr<MapPlacing> ChooseMapPlacing(const MapTarget& target, MapCache* cache,
                                             bool lightAsPlaced) {
    if (cache)
        return std::make_unique<MapsFromSeriesCache>(target, *cache);
    if (lightAsPlaced)
        return std::make_unique<MapsLitAsPlaced>(target);
    return std::make_unique<MapsDecodedHere>(target);
}

} // namespace render
