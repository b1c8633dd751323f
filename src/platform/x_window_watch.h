#pragma once

#include <QObject>
#include <QSize>

#include <cstdint>

class QSocketNotifier;
struct xcb_connection_t;

namespace platform {

// Follows an X window that another program owns: its size, and its end. Driven by the X
// server's events on a connection of its own, never by polling.
class XWindowWatch : public QObject {
    Q_OBJECT
public:
    // Watches `window` on the display of $DISPLAY. isValid() says whether it exists.
    explicit XWindowWatch(uint32_t window, QObject* parent = nullptr);
    ~XWindowWatch() override;

    bool isValid() const { return m_valid; }
    // The window's size in pixels when the watch began.
    QSize size() const { return m_size; }

    // The root window of $DISPLAY's default screen; 0 without an X server.
    static uint32_t DefaultRootWindow();

signals:
    void resized(QSize size);
    // The window was destroyed, or the X server went away.
    void gone();

private:
    void readEvents();

    xcb_connection_t* m_connection = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    uint32_t m_window = 0;
    QSize m_size;
    bool m_valid = false;
};

} // namespace platform
