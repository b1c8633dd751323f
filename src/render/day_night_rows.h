#pragma once

#include "platform/system_time.h"
#include "render/composite_day_night.h"
#include "render/place_map_image.h"

#include <QImage>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

class CVOSettings;

namespace render {

// The day/night pass (without clouds) done while the day map is placed into `bmOut` and the night
// map into `night` on two threads: a row is shaded as soon as both maps have placed it, by a
// thread that is free, while it is still fresh in memory, and never twice. Each placement
// reports to its progress; once its map is done, each thread calls Done and then Shade, which
// returns when both maps are done and every row both placed is shaded. The night map's
// placement values give the columns their longitudes, as in CompositeDayNight. The pixels are
// those of CompositeDayNight over the two placed maps.
class DayNightRows {
public:
    enum class Map { Day, Night };

    // The bitmaps must stay until the last Shade returns; both are detached here, so that the
    // placements that write into them later never detach them again.
    DayNightRows(QImage& bmOut, QImage& night, const platform::SystemTime& utc,
                 const CVOSettings& settings);
    DayNightRows(const DayNightRows&) = delete;
    DayNightRows& operator=(const DayNightRows&) = delete;

    // Whether both bitmaps are there at one size; when not, no row is ever shaded.
    bool Ready() const { return m_pass.Ready(); }
    // What the placement of `map` reports to.
    PlacementProgress& ProgressOf(Map map) { return map == Map::Day ? m_day : m_night; }
    // The placement of `map` has ended, placed or not. Calling it again changes nothing.
    void Done(Map map);
    // Shades rows both maps have placed until both are done and none is left.
    void Shade();
    // Whether any row has been shaded.
    bool ShadedAny() const;

private:
    class Progress : public PlacementProgress {
    public:
        Progress(DayNightRows& rows, Map map) : m_rows(rows), m_map(map) {}
        void Placed(float leftLongitude, float degreesPerColumn) override;
        void RowsDone(int firstRow, int endRow) override;

    private:
        DayNightRows& m_rows;
        Map m_map;
    };

    // A map's bit in the rows' and the placements' state; both bits: both maps.
    static constexpr unsigned kDayBit = 1u, kNightBit = 2u, kBothMaps = kDayBit | kNightBit;
    static unsigned BitOf(Map map) { return map == Map::Day ? kDayBit : kNightBit; }
    void MarkPlaced(Map map, int firstRow, int endRow);

    DayNightPass m_pass;
    Progress m_day{*this, Map::Day};
    Progress m_night{*this, Map::Night};

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<unsigned char> m_placed;     // per row: the maps that placed it
    std::deque<std::pair<int, int>> m_ready; // rows both maps placed, not yet shaded
    unsigned m_done = 0;                     // the maps whose placement has ended
    bool m_shadedAny = false;
};

} // namespace render
