#pragma once

#include "render/map_placing.h"

#include <future>

namespace render {

class DayNightRows;
class PlacementProgress;

// Every map decoded and placed by this render, each on a bitmap of the output size. A map for
// the overlay may be placed ahead on a second thread; the decoders of the two maps then share
// the cores. A map placed on the overlay after another is placed on it cleared, as a cache
// places every map on a clear bitmap.
class MapsDecodedHere : public MapPlacing {
public:
    using MapPlacing::MapPlacing;
    ~MapsDecodedHere() override { WaitForThread(); }

    bool MakeBitmaps(QImage& canvas) override;
    // Without a thread to be had, the PlaceOverlay of `path` places it as any other.
    void PlaceOverlayAhead(const QString& path) override;
    bool PlaceDay(const QString& path, QImage& canvas) override { return PlaceInto(path, canvas); }
    // `layer` is made at the output size when it is missing.
    bool PlaceLayer(const QString& path, QImage& layer) override;
    // A picture its download's check decoded (decoded_clouds.h) is placed as it is, not decoded
    // again.
    bool PlaceClouds(const QString& path, QImage& layer) override;
    const QImage* PlaceThisMonth(const QString& path, QImage& canvas) override {
        return PlaceLayer(path, canvas) ? &canvas : nullptr;
    }
    bool PlaceOverlay(const QString& path) override;

protected:
    // Whether the overlay has a map placed on it, or one being placed ahead.
    bool OverlayTaken() const { return m_ahead.valid() || m_overlayUsed; }
    // Starts placing the map at `path` on the overlay on a second thread, telling `progress`
    // (when given) of its rows, and when `shading` is given, marking the night map done there
    // and shading rows once it has been placed. False when no thread could be started.
    bool StartAhead(const QString& path, PlacementProgress* progress, DayNightRows* shading);
    // The map at `path` placed into `layer` on this thread.
    bool PlaceInto(const QString& path, QImage& layer, PlacementProgress* progress = nullptr);
    // Waits for the map being placed ahead, if any.
    void WaitForThread() {
        if (m_ahead.valid())
            m_ahead.wait();
    }

private:
    // The bands a map's decoder may use: half the cores while another map is placed ahead.
    int BandsPerMap() const;
    bool MadeAtOutputSize(QImage& layer) const;
    // Whether the map placed ahead was placed; what it threw comes out here.
    bool WaitForAhead();
    // Whether `placed` (PlaceMapImage's answer for the map at `path`) is a placed map, noted
    // when the decoder made part of it up.
    bool Noted(int placed, const QString& path);

    bool m_overlayUsed = false; // a map has been placed on it: the next one needs it cleared
    QString m_aheadPath;
    float m_aheadLeftLongitude = 0, m_aheadDegreesPerColumn = 0;
    std::future<int> m_ahead;
};

} // namespace render
