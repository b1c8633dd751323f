/*
 * Pairs up the rows that two map placements report and hands them out for shading. Reports set a
 * bit per row in m_placed; rows with both bits go into m_ready as short pieces, which the threads
 * inside Shade take from the front. One mutex guards this state, and m_changed wakes waiting
 * threads when pieces arrive or a placement ends.
 */
#include "render/day_night_rows.h"

#include <algorithm>

namespace render {
namespace {

// The rows shaded in one go, at most: a piece of a 3840-pixel output is under a megabyte.
constexpr int kRowsAPiece = 32;

// `image`, detached from any copy that shares its pixels.
const QImage& Detached(QImage& image) {
    image.bits();
    return image;
}

} // namespace

// The night image is detached before m_pass takes its pixel pointer; a later detach would leave
// the pass reading old pixels. When the pass is not ready, m_placed stays empty and MarkPlaced
// finds no rows.
DayNightRows::DayNightRows(QImage& bmOut, QImage& night, const platform::SystemTime& utc,
                           const CVOSettings& settings)
    : m_pass(bmOut, Detached(night), utc, settings, QImage(), 0),
      m_placed(size_t(m_pass.Ready() ? bmOut.height() : 0), 0) {}

void DayNightRows::Progress::Placed(float leftLongitude, float degreesPerColumn) {
    // The night placement must report this before its rows: no row can become ready without the
    // night bit, so the longitudes are set before shading.
    if (m_map != Map::Night)
        return;
    const std::lock_guard lock(m_rows.m_mutex);
    m_rows.m_pass.SetColumns(leftLongitude, degreesPerColumn);
}

void DayNightRows::Progress::RowsDone(int firstRow, int endRow) {
    m_rows.MarkPlaced(m_map, firstRow, endRow);
}

void DayNightRows::MarkPlaced(Map map, int firstRow, int endRow) {
    const int height = int(m_placed.size());
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, height);
    bool any = false;
    {
        const std::lock_guard lock(m_mutex);
        int runStart = -1;
        // The extra step at endRow is never ready and closes a run that reaches the end. Rows 0 to
        // 69 become pieces 0-32, 32-64 and 64-70, ends excluded.
        for (int y = firstRow; y <= endRow; ++y) {
            const bool ready = y < endRow && (m_placed[size_t(y)] |= BitOf(map)) == kBothMaps;
            if (ready && runStart < 0)
                runStart = y;
            if (!ready && runStart >= 0) {
                // In pieces, so that rows placed at once are shaded on both threads.
                for (int piece = runStart; piece < y; piece += kRowsAPiece)
                    m_ready.emplace_back(piece, std::min(y, piece + kRowsAPiece));
                runStart = -1;
                any = true;
            }
        }
    }
    if (any)
        m_changed.notify_all();
}

void DayNightRows::Done(Map map) {
    {
        const std::lock_guard lock(m_mutex);
        m_done |= BitOf(map);
    }
    m_changed.notify_all();
}

void DayNightRows::Shade() {
    for (;;) {
        std::pair<int, int> rows;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_ready.empty() || m_done == kBothMaps; });
            // An empty queue here means both maps are done; pieces still queued are shaded first.
            if (m_ready.empty())
                return;
            rows = m_ready.front();
            m_ready.pop_front();
            m_shadedAny = true;
        }
        // Runs without the lock, so the other thread can report or shade meanwhile.
        m_pass.ShadeRows(rows.first, rows.second);
    }
}

bool DayNightRows::ShadedAny() const {
    const std::lock_guard lock(m_mutex);
    return m_shadedAny;
}

} // namespace render
