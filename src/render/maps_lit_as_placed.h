#pragma once

#include "render/day_night_rows.h"
#include "render/maps_decoded_here.h"

#include <memory>

namespace render {

// The day map and the night map decoded here on two threads, and the day/night pass (without
// clouds) done row by row as they are placed (see DayNightRows): each row is lit while it is
// fresh in memory, and the thread whose map is placed first lights rows while the other
// places. Where the rows cannot be lit so (no second thread, bitmaps of two sizes), the maps
// are placed as MapsDecodedHere places them and the lighting is the caller's.
class MapsLitAsPlaced : public MapsDecodedHere {
public:
    using MapsDecodedHere::MapsDecodedHere;
    // The night map's thread waits for the day map's rows: the day map ends here at the
    // latest, before that thread is waited for.
    ~MapsLitAsPlaced() override;

    bool MakeBitmaps(QImage& canvas) override;
    void PlaceOverlayAhead(const QString& path) override;
    bool PlaceDay(const QString& path, QImage& canvas) override;
    // This thread lights the rows left beside the night map's, then learns whether the night
    // map was placed. A night map that failed half-way leaves lit rows behind: the day map is
    // placed again, and the picture is the day map alone, as with any night map that cannot
    // be loaded.
    std::optional<bool> FinishLighting(const QString& path, QImage& canvas) override;

private:
    std::unique_ptr<DayNightRows> m_rows; // null where the rows are not lit as placed
    QString m_dayPath;
};

} // namespace render
