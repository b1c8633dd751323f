#pragma once

#include <QPoint>
#include <QRasterWindow>
#include <QString>

#include <optional>

// A window that shows the current image stretched over itself: on a monitor that has a picture
// of its own (or its part of one Earth across all monitors), that picture. The file is loaded
// afresh on every paint and let go after it; a missing or undecodable file draws nothing. The
// window's background is never painted over, so what was there stays.
class CSaverWindow : public QRasterWindow {
    Q_OBJECT
public:
    // `altUpdate` chooses the picture, as the renderer's live output does; `monitor` names the
    // monitor the window covers, empty for the primary one or a window of its own.
    explicit CSaverWindow(bool altUpdate, QWindow* parent = nullptr, QString monitor = {});

    // From now on a key, a click or a real move of the pointer ends the screen saver: the
    // window says so with userActivity().
    void EndOnUserInput() { m_endOnInput = true; }

signals:
    void userActivity();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_altUpdate = false;
    QString m_monitor;
    bool m_endOnInput = false;
    // Where the pointer was first seen: the first move is the one that mapping the window
    // makes, and a few pixels of jitter are no user either.
    std::optional<QPoint> m_firstPointer;
};
