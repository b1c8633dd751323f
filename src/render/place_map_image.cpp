#include "render/place_map_image.h"

#include "platform/graphics.h"
#include "platform/jpeg_bands.h"
#include "platform/row_bands.h"
#include "render/map_placement.h"
#include "settings/vo_settings.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Bilinear scaling samples output row y of a placed map round map row
// (y + 0.5) x sourceRows / outputRows - 0.5, reading at most the rows next to that one (the
// scaling's own rounding may move the pair by one row): this many rows round a window's own
// rows are enough to draw every output row sampled from them.
constexpr int kSampleMargin = 3;

// Which output rows sample which map rows, for every piece of a placement alike.
struct RowSampling {
    int outputRows;
    int sourceRows;

    // The map row an output row samples from, within the rows drawn.
    int MapRowOf(int y) const {
        const double centre = (y + 0.5) * sourceRows / outputRows - 0.5;
        return std::clamp(int(std::floor(centre)), 0, sourceRows - 1);
    }
    // The first output row that samples map row `row` or a later one; outputRows when none does.
    int FirstOutputRowAt(int row) const {
        int low = 0, high = outputRows;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (MapRowOf(middle) >= row)
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    }
};

// Places a JPEG map while it is decoded: each window of decoded rows draws the output rows that
// sample its own rows, so the whole map is never held. False, with part of the map drawn, when
// the decoder noticed damage.
bool PlaceWhileDecoding(const QString& path, QSize mapSize, platform::JpegReduction reduction,
                        QImage& bmDest, const MapPlacement& placement, int maxBands,
                        PlacementProgress* progress, bool* damaged) {
    // The bands draw into the bitmap's pixels through views of their own.
    uchar* const pixels = bmDest.bits();
    const QSize output = bmDest.size();
    const qsizetype stride = bmDest.bytesPerLine();
    const RowSampling sampling{output.height(), placement.sourceRows};
    return platform::DecodeJpegInWindows(
        path, mapSize, kSampleMargin, maxBands,
        [&](const platform::JpegWindow& window) {
            const int firstRow = sampling.FirstOutputRowAt(window.ownFirst);
            const int endRow = sampling.FirstOutputRowAt(window.ownEnd);
            if (firstRow >= endRow)
                return;
            QImage target(pixels, output.width(), output.height(), stride, platform::kArgb32);
            // The window's rows stand where they lie in the map: its source rectangle moves up
            // by the rows above the window.
            for (const MapPiece& piece : placement.pieces)
                platform::DrawOpaqueRows(target, window.rows, piece.target,
                                         piece.source.translated(0, -window.first), firstRow,
                                         endRow);
            if (progress)
                progress->RowsDone(firstRow, endRow);
        },
        reduction, damaged);
}

} // namespace

QSize MapSizeNeeded(QSize output, bool fit) {
    return fit ? output : QSize(0, output.height());
}

int HalfTheCores() {
    return std::max(1, platform::CoreCount() / 2);
}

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

bool PlaceMapFile(const QString& path, QImage& bmDest, float centreLongitude, bool fit,
                  float& leftLongitude, float& degreesPerColumn, int maxBands,
                  PlacementProgress* progress, bool* damaged) {
    if (bmDest.isNull())
        return false;
    const QSize needed = MapSizeNeeded(bmDest.size(), fit);
    const platform::JpegHeader header = platform::ReadJpegHeader(path);
    if (header.refusal != platform::DataFileRefusal::None)
        return false;
    if (header.bandDecodable && bmDest.format() == platform::kArgb32) {
        const auto reduction = platform::JpegReduction::Keeping(header.size, needed);
        const QSize mapSize = reduction.Of(header.size);
        if (qint64(mapSize.width()) * mapSize.height() > platform::kMaxBitmapPixels)
            return false;
        // Tried once: the general reader would fail on what this decoder cannot work round.
        const MapPlacement placement = PlaceMap(mapSize, bmDest.size(), centreLongitude, fit);
        if (progress)
            progress->Placed(placement.leftLongitude, placement.degreesPerColumn);
        if (!PlaceWhileDecoding(path, mapSize, reduction, bmDest, placement, maxBands, progress,
                                damaged))
            return false;
        leftLongitude = placement.leftLongitude;
        degreesPerColumn = placement.degreesPerColumn;
        return true;
    }
    QImage map;
    if (platform::LoadBitmapFromFile(path, map, needed) != platform::GpStatus::Ok ||
        !PlaceDecodedMap(map, bmDest, centreLongitude, fit, leftLongitude, degreesPerColumn))
        return false;
    if (progress) {
        progress->Placed(leftLongitude, degreesPerColumn);
        progress->RowsDone(0, bmDest.height());
    }
    return true;
}

int PlaceMapImage(QString path, QImage& bmDest, const CVOSettings& settings,
                  const platform::SystemTime& utc, float& leftLongitude, float& degreesPerColumn,
                  int maxBands, PlacementProgress* progress) {
    bool damaged = false;
    if (!PlaceMapFile(path, bmDest, CentreLongitude(settings, utc), settings.GetFitScreen() == 1,
                      leftLongitude, degreesPerColumn, maxBands, progress, &damaged))
        return 0;
    return damaged ? kPlacedDamaged : 1;
}

} // namespace render
