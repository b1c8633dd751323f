#pragma once

#include "platform/system_time.h"

#include <QImage>
#include <QString>

class CVOSettings;

namespace render {

// Told how a map's placement goes, from the threads that place it.
class PlacementProgress {
public:
    virtual ~PlacementProgress() = default;
    // The map's left-edge longitude and degrees per column, before any of its rows.
    virtual void Placed(float leftLongitude, float degreesPerColumn) = 0;
    // The output rows `firstRow` to `endRow` - 1 hold the map now, and are not drawn again.
    virtual void RowsDone(int firstRow, int endRow) = 0;
};

// As many bands as there are cores, up to eight, for a map's decoder.
inline constexpr int kEveryCore = 8;

// The bands of each of two maps placed at once: half the cores, at least one.
int HalfTheCores();

// The least size a map is decoded at for an output of `output` pixels: each output pixel then
// samples at least one map pixel. With `fit` both directions count; without, the map keeps its
// proportions and only its height does.
QSize MapSizeNeeded(QSize output, bool fit);

// Loads the equirectangular map at `path` and draws it over the whole of `bmDest` (a bitmap at
// the render's output size) so that the centre longitude of the settings sits mid-output and
// the map wraps round at the date line. Returns 1 and sets the left-edge longitude and the
// degrees per output column when the map was loaded; drawing failures do not change that.
// Returns 0, writing neither output, when the file cannot be loaded or `bmDest` has no pixels
// to place it in; `bmDest` is then untouched, unless the file was a damaged JPEG that the
// decoder gave up on after part of it had been drawn. The file is decoded once, whatever it
// holds. A colour JPEG map placed while it is decoded (below) that the decoder had to work round
// (a file cut short: its missing rows made up, grey) returns kPlacedDamaged instead of 1.
//
// A JPEG map is decoded reduced to no less than MapSizeNeeded (see LoadBitmapFromFile), and
// placed as a map of its reduced size. A colour JPEG map is placed while it is decoded, a window
// of rows at a time in up to `maxBands` bands over the cores, so that the decoded map is never
// held whole; other pictures are decoded whole first. The pixels come out the same either way.
// `progress`, when given, hears of the rows as they are placed.
constexpr int kPlacedDamaged = 2;
int PlaceMapImage(QString path, QImage& bmDest, const CVOSettings& settings,
                  const platform::SystemTime& utc, float& leftLongitude, float& degreesPerColumn,
                  int maxBands = kEveryCore, PlacementProgress* progress = nullptr);

// The same with the centre longitude and the fit given: false where PlaceMapImage returns 0;
// `damaged`, when given, set where it returns kPlacedDamaged.
bool PlaceMapFile(const QString& path, QImage& bmDest, float centreLongitude, bool fit,
                  float& leftLongitude, float& degreesPerColumn, int maxBands = kEveryCore,
                  PlacementProgress* progress = nullptr, bool* damaged = nullptr);

// The same for a map already decoded: draws `map` over `bmDest` around `centreLongitude`,
// stretched across the whole width with `fit`. False, drawing nothing, when either has no
// pixels.
bool PlaceDecodedMap(const QImage& map, QImage& bmDest, float centreLongitude, bool fit,
                     float& leftLongitude, float& degreesPerColumn);

} // namespace render
