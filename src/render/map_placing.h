#pragma once

#include "platform/system_time.h"
#include "render/render_notes.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

class CVOSettings;

namespace render {

class MapCache;

// What a render places its maps for: the settings' rotation and fit, the moment, the output
// size, and where it says what went wrong.
struct MapTarget {
    const CVOSettings& settings;
    platform::SystemTime utc;
    QSize size;
    RenderNotes& notes;
};

// How the maps of one render come to lie on its output, chosen once for the render (see
// ChooseMapPlacing). The day map goes into the canvas the picture is drawn on; the other maps,
// one at a time, on the overlay bitmap, which is only read. A map the decoder had to make part
// of up is noted as the picture goes without that part. Each placement sets the geometry of the
// maps placed: the longitude at the left edge and the degrees per output column.
class MapPlacing {
public:
    explicit MapPlacing(const MapTarget& target) : m_target(target) {}
    virtual ~MapPlacing() = default;
    MapPlacing(const MapPlacing&) = delete;
    MapPlacing& operator=(const MapPlacing&) = delete;

    // The canvas at the output size, and what this way places the other maps in; false when
    // they cannot be allocated.
    virtual bool MakeBitmaps(QImage& canvas) = 0;
    // Starts placing the map at `path` for the overlay while the day map is placed: the
    // PlaceOverlay of that path then takes it.
    virtual void PlaceOverlayAhead(const QString& path) = 0;
    // The day map at `path` into `canvas`, to be drawn on.
    virtual bool PlaceDay(const QString& path, QImage& canvas) = 0;
    // The map at `path` in `layer`, to be read only.
    virtual bool PlaceLayer(const QString& path, QImage& layer) = 0;
    // The clouds picture at `path` in `layer`, to be read only: as any other layer unless this
    // way can place the decode that its download's check made.
    virtual bool PlaceClouds(const QString& path, QImage& layer) { return PlaceLayer(path, layer); }
    // This month's map at `path`, to be blended with next month's into `canvas`: the bitmap it
    // lies in, `canvas` itself or one only read; null when it could not be placed.
    virtual const QImage* PlaceThisMonth(const QString& path, QImage& canvas) = 0;
    // The map at `path` on the overlay: the map placed ahead when it is that one.
    virtual bool PlaceOverlay(const QString& path) = 0;
    // What is kept of the map at `path` for later pictures goes.
    virtual void Forget(const QString& /*path*/) {}
    // Where a way that lights the day map by the Sun's rows as it places the maps (see
    // MapsLitAsPlaced) finishes that: whether the night map at `path` was placed; the day map
    // in `canvas` alone when it was not. Nothing from a way that leaves the lighting to the
    // caller.
    virtual std::optional<bool> FinishLighting(const QString& /*path*/, QImage& /*canvas*/) {
        return std::nullopt;
    }

    const QImage& Overlay() const { return m_overlay; }
    float LeftLongitude() const { return m_leftLongitude; }
    float DegreesPerColumn() const { return m_degreesPerColumn; }

protected:
    void SetGeometry(float leftLongitude, float degreesPerColumn) {
        m_leftLongitude = leftLongitude;
        m_degreesPerColumn = degreesPerColumn;
    }

    MapTarget m_target;
    QImage m_overlay;
    float m_leftLongitude = -180.0f;
    float m_degreesPerColumn = 0.0f;
};

// The way a render's maps are placed: taken from `cache` when there is one (the pictures of a
// series); else decoded here, the night map on a second thread while the day map is placed,
// and with `lightAsPlaced` (the terminator drawn without clouds or a blend made for the
// picture's own date between the two maps) the day map lit as the two are placed.
std::unique_ptr<MapPlacing> ChooseMapPlacing(const MapTarget& target, MapCache* cache,
                                             bool lightAsPlaced);

} // namespace render
