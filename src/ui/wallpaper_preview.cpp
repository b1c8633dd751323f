/*
 * Paints the newest picture held by the render queue and asks the queue for new ones. Request
 * hands over the settings, the current time and a size in pixels; the queue's pictureReady signal
 * then leads to OnPictureReady, which rebuilds the caption, schedules a repaint and emits
 * pictureShown. Painting reads the picture from the queue each time, so the widget itself keeps
 * only the caption.
 */
#include "ui/wallpaper_preview.h"

#include "render/output_size.h"
#include "ui/dialog_builder.h"

#include <QDateTime>
#include <QEvent>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

// The primary monitor's size in pixels; 16 × 10 when there is none to ask.
QSize MonitorShape() {
    const QSize size = render::MeasurePrimaryScreen().size;
    // The fallback also keeps HeightForWidth from dividing by a width of zero.
    return size.isEmpty() ? QSize(16, 10) : size;
}

} // namespace

CWallpaperPreview::CWallpaperPreview(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("wallpaperPreview"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAccessibleName(tr("Wallpaper preview"));
    setToolTip(tr("The wallpaper as these settings draw it at this moment, for the primary "
                  "monitor. It follows every change at once; nothing is saved before OK."));
    FollowPalette();
    connect(&m_queue, &CPreviewRenderQueue::pictureReady, this, &CWallpaperPreview::OnPictureReady);
}

void CWallpaperPreview::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        FollowPalette();
}

void CWallpaperPreview::FollowPalette() {
    // The frame's line readable on a light and a dark palette alike.
    QPalette framePalette = palette();
    const QColor line = FrameLineColor(framePalette);
    if (framePalette.color(QPalette::WindowText) == line)
        return; // also ends the palette change that setting it makes
    framePalette.setColor(QPalette::WindowText, line);
    setPalette(framePalette);
}

int CWallpaperPreview::HeightForWidth(int width) const {
    const QSize shape = MonitorShape();
    const int frame = 2 * frameWidth();
    // The frame is taken off before scaling and added back after, so the inside has the monitor's
    // shape: a width of 162 with a 1-pixel frame and a 16 × 10 shape gives 160 * 10 / 16 + 2 =
    // 102.
    return int(std::lround(double(width - frame) * shape.height() / shape.width())) + frame;
}

QSize CWallpaperPreview::InsidePixels() const {
    const QSize inside = contentsRect().size();
    const qreal scale = devicePixelRatioF();
    // At a scale of 1.5, an inside of 101 × 63 becomes 152 × 95, as halves round up.
    return QSize(int(std::lround(inside.width() * scale)),
                 int(std::lround(inside.height() * scale)));
}

void CWallpaperPreview::Request(std::shared_ptr<CVOSettings> settings) {
    const QSize size = PreviewPictureSize(InsidePixels(), MonitorShape());
    // With an empty size nothing is queued, and the picture and caption stay as they are.
    if (size.isEmpty())
        return;
    m_queue.Request(std::move(settings), platform::GetSystemTimeUtc(), size);
}

void CWallpaperPreview::OnPictureReady() {
    const PreviewPicture& picture = m_queue.Picture();
    // Hours and minutes in the user's way of writing them.
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // "HH:mm:ss" becomes "HH:mm"; a format without that part is unchanged.
    format.remove(QStringLiteral(":ss"));
    const QString now = QLocale().toString(QTime::currentTime(), format);
    m_caption = picture.image.isNull() ? tr("No picture at %1.").arg(now)
                                       : tr("At %1, with the settings as edited.").arg(now);
    if (!picture.image.isNull() && !picture.note.isEmpty())
        m_caption += u' ' + picture.note;
    setAccessibleDescription(picture.problem.isEmpty() ? m_caption : picture.problem);
    update();
    // Emitted after the caption is set, so a slot that reads Caption() gets the text for this
    // picture.
    emit pictureShown();
}

void CWallpaperPreview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect inside = contentsRect();
    const PreviewPicture& picture = m_queue.Picture();
    QPainter painter(this);
    if (!picture.image.isNull()) {
        // In the monitor's shape, centred, on black (as a desktop shows a picture with
        // transparent parts, and the box's own shape may differ a little).
        painter.fillRect(inside, Qt::black);
        // A 160 × 100 picture in a 160 × 104 inside keeps its size and leaves 2 black pixels above
        // and below.
        QRectF target(
            QPointF(),
            QSizeF(picture.image.size()).scaled(QSizeF(inside.size()), Qt::KeepAspectRatio));
        target.moveCenter(QRectF(inside).center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture.image);
        return;
    }
    painter.fillRect(inside, palette().color(QPalette::Base));
    QFont small = font();
    // A font sized in pixels reports -1 here and keeps its size. Otherwise 10 points become 9, and
    // 6 points stay 6 because of the lower bound.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.9));
    painter.setFont(small);
    if (picture.problem.isEmpty()) { // nothing drawn yet
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(inside, Qt::AlignCenter, tr("Drawing…"));
        return;
    }
    painter.setPen(palette().color(QPalette::Text));
    // Wrapping anywhere lets a long unbroken word, such as a file path, continue on the next line.
    painter.drawText(inside.adjusted(4, 4, -4, -4),
                     Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, picture.problem);
}
