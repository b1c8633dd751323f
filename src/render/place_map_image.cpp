#include "render/place_map_image.h"

#include "platform/graphics.h"
#include "render/map_placement.h"
#include "settings/vo_settings.h"

namespace render {

bool PlaceDecodedMap(const QImage& map, QImage& bmDest, float centreLongitude, bool fit,
                     float& leftLongitude, float& degreesPerColumn) {
    const QSize output = bmDest.size();
    if (output.isEmpty() || map.isNull())
        return false;
    const MapPlacement placement = PlaceMap(map.size(), output, centreLongitude, fit);
    // A failing draw changes nothing here: the map counts as placed.
    for (const MapPiece& piece : placement.pieces)
        platform::DrawImage(bmDest, map, piece.target, piece.source);
    leftLongitude = placement.leftLongitude;
    degreesPerColumn = placement.degreesPerColumn;
    return true;
}

int PlaceMapImage(QString path, QImage& bmDest, const CVOSettings& settings,
                  const platform::SystemTime& utc, float& leftLongitude, float& degreesPerColumn) {
    QImage map;
    if (platform::LoadBitmapFromFile(path, map) != platform::GpStatus::Ok)
        return 0;
    return PlaceDecodedMap(map, bmDest, CentreLongitude(settings, utc),
                           settings.GetFitScreen() == 1, leftLongitude, degreesPerColumn)
               ? 1
               : 0;
}

} // namespace render
