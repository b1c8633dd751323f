#pragma once

#include "ui/preview_render_queue.h"

#include <QFrame>
#include <QString>

#include <memory>

class CVOSettings;

// The wallpaper as the settings being edited draw it now, for the primary monitor's shape: a
// framed box that shows the latest picture fitted into it, or, when nothing could be drawn,
// the reason in words (also its accessible description). Pictures are drawn on a worker
// thread (CPreviewRenderQueue); the box never waits for one and keeps showing the previous
// picture until the new one is in.
class CWallpaperPreview : public QFrame {
    Q_OBJECT
public:
    explicit CWallpaperPreview(QWidget* parent = nullptr);

    // Asks for the picture of `settings` (a copy no one else changes) at this moment, at the
    // box's size in device pixels and the primary monitor's shape. Returns at once.
    void Request(std::shared_ptr<CVOSettings> settings);

    CPreviewRenderQueue& Queue() { return m_queue; }
    const CPreviewRenderQueue& Queue() const { return m_queue; }
    const PreviewPicture& Picture() const { return m_queue.Picture(); }
    // Why the box shows no picture; empty while it shows one or none has come yet.
    QString Problem() const { return m_queue.Picture().problem; }
    // A line saying what the picture shows: the moment, and what it goes without.
    QString Caption() const { return m_caption; }
    // The box's height for a width of `width` pixels: the primary monitor's shape, framed.
    int HeightForWidth(int width) const;

signals:
    // A new picture (or the reason there is none) is shown.
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnPictureReady();
    // The frame's colour for the palette now in use.
    void FollowPalette();
    // The inside of the frame in device pixels.
    QSize InsidePixels() const;

    CPreviewRenderQueue m_queue;
    QString m_caption;
};
