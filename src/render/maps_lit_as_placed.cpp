/*
 * Runs the day map and the night map through one shared DayNightRows, which is null whenever the
 * maps are merely placed. MakeBitmaps sets it up, PlaceOverlayAhead starts the night map's thread
 * on it, PlaceDay reports the day map's progress, and FinishLighting shades what is left.
 */
#include "render/maps_lit_as_placed.h"

namespace render {

MapsLitAsPlaced::~MapsLitAsPlaced() {
    if (m_rows)
        m_rows->Done(DayNightRows::Map::Day);
    WaitForThread();
}

bool MapsLitAsPlaced::MakeBitmaps(QImage& canvas) {
    if (!MapsDecodedHere::MakeBitmaps(canvas))
        return false;
    auto rows = std::make_unique<DayNightRows>(canvas, m_overlay, m_target.utc, m_target.settings);
    if (rows->Ready())
        m_rows = std::move(rows);
    return true;
}

void MapsLitAsPlaced::PlaceOverlayAhead(const QString& path) {
    if (!m_rows) {
        MapsDecodedHere::PlaceOverlayAhead(path);
        return;
    }
    if (OverlayTaken() ||
        !StartAhead(path, &m_rows->ProgressOf(DayNightRows::Map::Night), m_rows.get()))
        m_rows.reset();
}

bool MapsLitAsPlaced::PlaceDay(const QString& path, QImage& canvas) {
    m_dayPath = path;
    if (!m_rows)
        return PlaceInto(path, canvas);
    const bool placed = PlaceInto(path, canvas, &m_rows->ProgressOf(DayNightRows::Map::Day));
    // Reported even when placing failed, or the night map's thread would go on waiting for day
    // rows.
    m_rows->Done(DayNightRows::Map::Day);
    return placed;
}

std::optional<bool> MapsLitAsPlaced::FinishLighting(const QString& path, QImage& canvas) {
    if (!m_rows)
        return std::nullopt;
    m_rows->Shade();
    if (PlaceOverlay(path))
        return true;
    if (m_rows->ShadedAny()) {
        // Dropped first, so that PlaceDay takes its plain path and no row is lit again.
        m_rows.reset();
        if (!PlaceDay(m_dayPath, canvas))
            m_target.notes.LeaveOut(QStringLiteral("Failed to load the daytime image."));
    }
    return false;
}

} // namespace render
