#include "ui/image_preview_frame.h"

#include "ui/dialog_builder.h"
#include "ui/entry_report.h"
#include "ui/file_problem.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CImagePreviewFrame::CImagePreviewFrame(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette framePalette = palette();
    framePalette.setColor(QPalette::WindowText, FrameLineColor(framePalette));
    setPalette(framePalette);
    connect(&m_cache, &CPreviewCache::imageReady, this, &CImagePreviewFrame::OnImageReady);
}

void CImagePreviewFrame::OnImageReady() {
    const bool failed = m_cache.ImagePath() == m_path && m_cache.Image().isNull();
    m_problem = failed ? PictureFileProblem(m_path) : QString();
    if (failed && m_problem.isEmpty()) // readable at first sight, yet not decoded
        m_problem = tr("%1 could not be decoded.").arg(m_path);
    MarkEntry(this, m_problem);
    update();
}

void CImagePreviewFrame::SetImagePath(const QString& path) {
    m_cache.Request(path, InsidePixels());
    if (path == m_path)
        return;
    m_path = path;
    m_problem.clear();
    MarkEntry(this, QString());
    if (path.isEmpty()) // no decode: the reason is known at once
        OnImageReady();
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
    if (m_cache.ImagePath() != m_path) { // nothing of this file yet
        painter.fillRect(inside, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(inside, Qt::AlignCenter, tr("Loading…"));
    } else if (m_cache.Image().isNull()) {
        painter.fillRect(inside, Qt::black);
        // Why there is no picture, in white on the black, as far as the box holds it.
        QFont small = font();
        small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.85));
        painter.setFont(small);
        painter.setPen(Qt::white);
        painter.drawText(inside.adjusted(2, 2, -2, -2),
                         Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, m_problem);
    } else {
        painter.drawImage(QRectF(inside), m_cache.Image());
    }
}
