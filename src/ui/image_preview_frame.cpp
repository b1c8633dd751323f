/*
 * Draws a framed picture that a CPreviewCache supplies. Naming a path and painting both request
 * the image at the frame's current inside size, and the cache's imageReady signal schedules a
 * repaint.
 */
#include "ui/image_preview_frame.h"

#include <QPainter>

#include <cmath>

CImagePreviewFrame::CImagePreviewFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::WindowText, Qt::black);
    setPalette(framePalette);
    connect(&m_cache, &CPreviewCache::imageReady, this, qOverload<>(&QWidget::update));
}

void CImagePreviewFrame::SetImagePath(const QString& path) {
    // The request comes before the comparison, so naming the same path again still lets the cache
    // look at the file.
    m_cache.Request(path, InsidePixels());
    if (path == m_path)
        return;
    m_path = path;
    update();
}

QSize CImagePreviewFrame::InsidePixels() const {
    const QSize inside = contentsRect().size();
    const qreal scale = devicePixelRatioF();
    // Rounded to whole device pixels: 101 logical pixels at scale 1.5 become 152.
    return QSize(int(std::lround(inside.width() * scale)),
                 int(std::lround(inside.height() * scale)));
}

void CImagePreviewFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // A file changed since, or a new size, starts a decode; its picture comes with a repaint.
    m_cache.Request(m_path, InsidePixels());
    const QRect inside = contentsRect();
    QPainter painter(this);
    // The path is compared first, because a null image means a failed decode only once the cache's
    // picture belongs to this file.
    if (m_cache.ImagePath() != m_path) { // nothing of this file yet
        painter.fillRect(inside, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(inside, Qt::AlignCenter, tr("Loading…"));
    } else if (m_cache.Image().isNull()) {
        painter.fillRect(inside, Qt::black);
    } else {
        // The target is in logical pixels, so the painter maps the device-sized image onto it.
        painter.drawImage(QRectF(inside), m_cache.Image());
    }
}
