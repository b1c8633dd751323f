#pragma once

#include "platform/system_time.h"

#include <QImage>

#include <memory>

class CVOSettings;

namespace render {

// Lights the map: every pixel of `bmOut` (the day map, placed for the output) is mixed with the
// pixel of `night` at the same place according to the Sun's altitude there at the instant
// `utc`: day where the Sun is at least the twilight half-width ("Sunset") high, a fixed floor of
// day ("MaxNightTrans") where it is that far below the horizon, a linear ramp between. When
// `cloudsLoaded` is 1 the clouds bitmap is laid over in the same pass, tinted with the cloud
// colour and dimmed on the night side.
//
// Column x stands for the longitude accumulated from `leftLongitude` by `degreesPerColumn` (see
// ColumnLongitudes), row y for the latitude 90 - y * 180 / height of its top edge. All bitmaps
// are 32-bit ARGB of one size; when one is missing or differs, the pixels are left alone.
void CompositeDayNight(QImage& bmOut, const QImage& night, const platform::SystemTime& utc,
                       float leftLongitude, float degreesPerColumn, const CVOSettings& settings,
                       const QImage& clouds, int cloudsLoaded);

// CompositeDayNight made ready for one picture, to shade its rows a few at a time, in any order
// and from any thread, as they become ready: each row once gives the pixels of the whole pass.
class DayNightPass {
public:
    // Takes what the pass needs of the settings, and the bitmaps' pixels: `bmOut` is detached
    // here, on the calling thread, and the bitmaps must stay until the last ShadeRows.
    DayNightPass(QImage& bmOut, const QImage& night, const platform::SystemTime& utc,
                 const CVOSettings& settings, const QImage& clouds, int cloudsLoaded);
    ~DayNightPass();
    DayNightPass(const DayNightPass&) = delete;
    DayNightPass& operator=(const DayNightPass&) = delete;

    // Whether every bitmap is there at the output's size; when not, nothing is shaded.
    bool Ready() const { return m_state != nullptr; }
    // The columns' longitudes (see CompositeDayNight); once, before any row is shaded.
    void SetColumns(float leftLongitude, float degreesPerColumn);
    // Shades the rows `firstRow` to `endRow` - 1.
    void ShadeRows(int firstRow, int endRow) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace render
