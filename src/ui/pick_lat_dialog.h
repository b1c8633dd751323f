#pragma once

#include "ui/dialog_template.h"
#include "ui/preview_cache.h"

#include <QDialog>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <memory>

class CVOSettings;
class QPainter;

// Pick Longitude: the day image as a world map (left edge -180 degrees, right edge +180,
// spread evenly) on which the user clicks the longitude to keep in the middle of the screen.
// The caption follows the mouse with the longitude under it, a click inside the map moves a
// vertical marker there, OK hands the marked longitude back and Cancel leaves it. The map is
// decoded on a worker thread when the dialog shows: until it is in, the frame shows the
// dialog's background and the marker, and clicks already pick. The map takes the focus when the
// dialog opens: Left and Right (and Down and Up) move the marker to the next whole degree, Page
// Up and Page Down by 15 degrees, within -180 to 180, and Enter picks as OK does.
//
// The caller sets m_fLongitude and m_pSettings, runs the dialog with exec() and, when it
// returns QDialog::Accepted, reads m_fLongitude. The settings are only read.
class CPickLatDialog : public QDialog {
    Q_OBJECT
public:
    explicit CPickLatDialog(QWidget* parent = nullptr);

    // The dialog's template (150).
    static const DialogTemplate& DialogTemplateOf();

    // In: the longitude to start from, in degrees (any value; the marker keeps inside the map).
    // Out: the longitude picked, after OK.
    float m_fLongitude = 0.0f;
    // The live settings, for the day image's path (not owned).
    const CVOSettings* m_pSettings = nullptr;

    // The longitude under the mouse, -180 to 180, as the caption shows it.
    float HoverLongitude() const { return m_fHoverLongitude; }
    // 1 when the day image could not be read at the last showing.
    int32_t MapFailed() const { return m_bMapFailed; }
    // Whether a map picture is held (from its decode's end to hiding).
    bool HasMap() const { return !m_map.isNull(); }
    // Whether the map of this showing is still being decoded.
    bool MapLoading() const { return m_pMapCache && m_pMapCache->Loading(); }
    // Replaces the map's decoder from the next showing on, for tests that hold a decode.
    void SetMapDecoder(CPreviewCache::Decoder decoder) { m_mapDecoder = std::move(decoder); }

    // The longitude `offset` pixels right of the map's left edge, for a map `width` pixels
    // wide: 360 degrees spread over the width from -180, kept within -180 to 180 (-180 for a
    // map without width).
    static float LongitudeAtColumn(int offset, int width);
    // The column of the marker inside `client` (the map's rectangle) for `longitude`: the
    // width spread over 360 degrees from -180, truncated, and kept two pixels inside the left
    // and right edge pixels.
    static int MarkerColumn(double longitude, const QRect& client);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Paints the map control: the map and the marker, under the control's own black line.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Starts decoding the day image at the map's size in device pixels.
    void LoadMap();
    // Takes the decoded map, or notes that there is none, and shows it.
    void OnMapDecoded();
    // A key pressed on the map: the marker moved (and true), or false for another key.
    bool MoveMarkerByKey(int key);
    // The longitude under dialog column x into the hover value and the caption.
    void TrackMouse(int x);
    // Draws the map stretched over `client` and the marker at m_fLongitude.
    void PaintMap(QPainter& painter, const QRect& client) const;

    QWidget* m_pMapFrame = nullptr; // control 1047, the map's black frame
    float m_fHoverLongitude = 0.0f;
    QImage m_map;
    int32_t m_bMapFailed = 0;
    // The decode of this showing; gone with it, and with it a decode still running.
    std::unique_ptr<CPreviewCache> m_pMapCache;
    CPreviewCache::Decoder m_mapDecoder;
};
