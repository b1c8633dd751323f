/*
 * Places a render's maps on bitmaps of the output size, on the calling thread or, for the overlay,
 * on a second one started beforehand. The second thread writes the overlay and a separate pair of
 * geometry fields, which the calling thread reads only after taking the result from the future.
 * While that future is valid, the overlay counts as taken and maps placed on the calling thread
 * get half the cores.
 */
#include "render/maps_decoded_here.h"

#include "platform/graphics.h"
#include "render/day_night_rows.h"
#include "render/decoded_clouds.h"
#include "render/map_placement.h"
#include "render/place_map_image.h"
#include "settings/vo_settings.h"

#include <system_error>

namespace render {

bool MapsDecodedHere::MakeBitmaps(QImage& canvas) {
    const int width = m_target.size.width(), height = m_target.size.height();
    return platform::CreateBitmap(width, height, canvas) == platform::GpStatus::Ok &&
           platform::CreateBitmap(width, height, m_overlay) == platform::GpStatus::Ok;
}

void MapsDecodedHere::PlaceOverlayAhead(const QString& path) {
    // There is one overlay bitmap, so a second map is not started ahead; PlaceOverlay places it
    // when asked.
    if (!OverlayTaken())
        StartAhead(path, nullptr, nullptr);
}

bool MapsDecodedHere::PlaceLayer(const QString& path, QImage& layer) {
    return MadeAtOutputSize(layer) && PlaceInto(path, layer);
}

bool MapsDecodedHere::PlaceOverlay(const QString& path) {
    // Taking the result empties the future, so asking for the same path again places it anew on a
    // cleared overlay.
    if (m_ahead.valid() && path == m_aheadPath)
        return WaitForAhead();
    if (!MadeAtOutputSize(m_overlay))
        return false;
    // A placement can leave an edge column or row undrawn, where the earlier map would show
    // through.
    if (m_overlayUsed)
        m_overlay.fill(0);
    m_overlayUsed = true;
    return PlaceInto(path, m_overlay);
}

bool MapsDecodedHere::StartAhead(const QString& path, PlacementProgress* progress,
                                 DayNightRows* shading) {
    const int bands = HalfTheCores();
    try {
        // The thread works on this object's members, so the object must outlive it: the destructor
        // waits.
        m_ahead = std::async(std::launch::async, [this, path, bands, shading, progress] {
            int placed = 0;
            try {
                placed =
                    PlaceMapImage(path, m_overlay, m_target.settings, m_target.utc,
                                  m_aheadLeftLongitude, m_aheadDegreesPerColumn, bands, progress);
            } catch (...) {
                // The day map's thread waits for no more rows of this one; what was thrown
                // comes out of WaitForAhead.
                if (shading)
                    shading->Done(DayNightRows::Map::Night);
                throw;
            }
            if (shading) {
                shading->Done(DayNightRows::Map::Night);
                shading->Shade();
            }
            return placed;
        });
    } catch (const std::system_error&) {
        // Neither the path nor the use of the overlay is recorded, so it still counts as free for
        // a later placement.
        return false;
    }
    m_aheadPath = path;
    m_overlayUsed = true;
    return true;
}

bool MapsDecodedHere::PlaceInto(const QString& path, QImage& layer, PlacementProgress* progress) {
    float leftLongitude = m_leftLongitude, degreesPerColumn = m_degreesPerColumn;
    const int placed = PlaceMapImage(path, layer, m_target.settings, m_target.utc, leftLongitude,
                                     degreesPerColumn, BandsPerMap(), progress);
    SetGeometry(leftLongitude, degreesPerColumn);
    return Noted(placed, path);
}

bool MapsDecodedHere::PlaceClouds(const QString& path, QImage& layer) {
    float leftLongitude = m_leftLongitude, degreesPerColumn = m_degreesPerColumn;
    if (MadeAtOutputSize(layer) &&
        PlaceDecodedClouds(path, layer, CentreLongitude(m_target.settings, m_target.utc),
                           m_target.settings.GetFitScreen() == 1, leftLongitude,
                           degreesPerColumn)) {
        SetGeometry(leftLongitude, degreesPerColumn);
        return true;
    }
    return PlaceLayer(path, layer);
}

int MapsDecodedHere::BandsPerMap() const {
    // The future stays valid until its result is taken, so the halving lasts even when the second
    // thread has already finished.
    return m_ahead.valid() ? HalfTheCores() : kEveryCore;
}

bool MapsDecodedHere::MadeAtOutputSize(QImage& layer) const {
    return !layer.isNull() || platform::CreateBitmap(m_target.size.width(), m_target.size.height(),
                                                     layer) == platform::GpStatus::Ok;
}

bool MapsDecodedHere::WaitForAhead() {
    const int placed = m_ahead.get();
    // A map that failed leaves the geometry of the maps placed before it.
    if (placed)
        SetGeometry(m_aheadLeftLongitude, m_aheadDegreesPerColumn);
    return Noted(placed, m_aheadPath);
}

bool MapsDecodedHere::Noted(int placed, const QString& path) {
    if (placed == kPlacedDamaged)
        m_target.notes.Damaged(path);
    return placed != 0;
}

} // namespace render
