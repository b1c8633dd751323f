#include "render/decoded_clouds.h"

#include "platform/jpeg_reduction.h"
#include "render/place_map_image.h"

#include <mutex>

namespace render {
namespace {

std::mutex g_lock;
QString g_path;
net::AcceptedClouds g_kept;

// The picture kept for the file at `path` as it is now, taken: nothing is kept after. Null when
// there is none.
net::AcceptedClouds TakeFor(const QString& path) {
    const auto file = platform::IdentityOf(path);
    const std::lock_guard lock(g_lock);
    if (g_kept.picture.isNull() || path != g_path)
        return {};
    net::AcceptedClouds kept = std::move(g_kept);
    g_kept = {};
    if (!file || !(*file == kept.file))
        return {}; // the file was replaced or written again
    return kept;
}

} // namespace

void KeepDecodedClouds(const QString& path, const net::AcceptedClouds& accepted) {
    const std::lock_guard lock(g_lock);
    g_path = path;
    g_kept = accepted;
}

bool PlaceDecodedClouds(const QString& path, QImage& layer, float centreLongitude, bool fit,
                        float& leftLongitude, float& degreesPerColumn) {
    const net::AcceptedClouds kept = TakeFor(path);
    if (kept.picture.isNull() || layer.isNull())
        return false;
    const QSize full = kept.picture.size();
    if (kept.jpeg &&
        platform::JpegReduction::Keeping(full, MapSizeNeeded(layer.size(), fit)).Denominator() > 1)
        return false;
    return PlaceDecodedMap(kept.picture, layer, centreLongitude, fit, leftLongitude,
                           degreesPerColumn);
}

} // namespace render
