#include "screensaver/saver_window.h"

#include "settings/file_locations.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A pointer that moves farther than this, in pixels along either axis, is a user.
constexpr int kPointerSlack = 4;

} // namespace

CSaverWindow::CSaverWindow(bool altUpdate, QWindow* parent)
    : QRasterWindow(parent), m_altUpdate(altUpdate) {}

void CSaverWindow::paintEvent(QPaintEvent*) {
    const QString path = GetCurrentImagePath(m_altUpdate);
    if (path.isEmpty())
        return;
    const QImage image(path);
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(), size()), image);
}

void CSaverWindow::keyPressEvent(QKeyEvent*) {
    if (m_endOnInput)
        emit userActivity();
}

void CSaverWindow::mousePressEvent(QMouseEvent*) {
    if (m_endOnInput)
        emit userActivity();
}

void CSaverWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!m_endOnInput)
        return;
    const QPoint position = event->globalPosition().toPoint();
    if (!m_firstPointer) {
        m_firstPointer = position;
        return;
    }
    const QPoint moved = position - *m_firstPointer;
    if (std::abs(moved.x()) > kPointerSlack || std::abs(moved.y()) > kPointerSlack)
        emit userActivity();
}
