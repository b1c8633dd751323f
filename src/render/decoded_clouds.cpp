#include "render/decoded_clouds.h"

#include "platform/jpeg_reduction.h"
#include "render/place_map_image.h"

#include <mutex>

namespace render {
namespace {

std::mutex g_lock;
QString g_path;
net::AcceptedClouds g_kept;

// The picture kept for the file at `path` as it is now; null when there is none.
net::AcceptedClouds KeptFor(const QString& path) {
    const auto file = platform::IdentityOf(path);
    const std::lock_guard lock(g_lock);
    if (g_kept.picture.isNull() || path != g_path)
        return {};
    if (!file || !(*file == g_kept.file)) {
        g_kept = {}; // the file was replaced or written again
        return {};
    }
    return g_kept;
}

} // namespace

void KeepDecodedClouds(const QString& path, const net::AcceptedClouds& accepted) {
    const std::lock_guard lock(g_lock);
    g_path = path;
    g_kept = accepted;
}

bool PlaceDecodedClouds(const QString& path, QImage& layer, float centreLongitude, bool fit,
                        float& leftLongitude, float& degreesPerColumn) {
    const net::AcceptedClouds kept = KeptFor(path);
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
