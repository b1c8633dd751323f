#include "ui/image_preview_frame.h"

#include <QPainter>

#include <cmath>

CImagePreviewFrame::CImagePreviewFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::WindowText, Qt::black);
    setPalette(framePalette);
}

void CImagePreviewFrame::SetImagePath(const QString& path) {
    m_cache.Prefetch(path, InsidePixels());
    if (path == m_path)
        return;
    m_path = path;
    update();
}

QSize CImagePreviewFrame::InsidePixels() const {
    const QSize inside = contentsRect().size();
    const qreal scale = devicePixelRatioF();
    return QSize(int(std::lround(inside.width() * scale)),
                 int(std::lround(inside.height() * scale)));
}

void CImagePreviewFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect inside = contentsRect();
    const QImage& image = m_cache.Image(m_path, InsidePixels());
    QPainter painter(this);
    if (image.isNull())
        painter.fillRect(inside, Qt::black);
    else
        painter.drawImage(QRectF(inside), image);
}
