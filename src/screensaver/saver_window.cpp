#include "screensaver/saver_window.h"

#include "settings/file_locations.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A pointer that moves farther than this, in pixels along either axis, is a user.
constexpr int kPointerSlack = 4;

} // namespace

CSaverWindow::CSaverWindow(bool altUpdate, QWindow* parent, QString monitor)
    : QRasterWindow(parent), m_altUpdate(altUpdate), m_monitor(std::move(monitor)) {}

void CSaverWindow::paintEvent(QPaintEvent*) {
    const QString current = GetCurrentImagePath(m_altUpdate);
    if (current.isEmpty())
        return;
    QImage image;
    // A monitor whose own picture is not there (yet, or any more) shows the primary's.
    if (!m_monitor.isEmpty())
        image.load(MonitorImagePath(current, m_monitor));
    if (image.isNull())
        image.load(current);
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
