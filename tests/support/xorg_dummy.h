#pragma once

#include <QProcess>
#include <QRect>
#include <QString>

#include <vector>

struct xcb_connection_t;

namespace testsupport {

// The Xorg server with its dummy video driver: unlike Xvfb, whose one output a test can only
// split with `xrandr --setmonitor` into monitors without outputs of their own, it has outputs
// DUMMY0..DUMMY15 that xrandr turns on, as a machine with several monitors has. Its
// configuration and log live in the test's home; it keeps one client connected, as Xvfb does.
class XorgDummy {
public:
    XorgDummy();
    ~XorgDummy();
    XorgDummy(const XorgDummy&) = delete;
    XorgDummy& operator=(const XorgDummy&) = delete;

    // Whether this machine has the server and the driver (scripts/install-deps.sh installs them).
    static bool IsInstalled();

    // ":N", or empty when it did not start.
    QString display() const { return m_display; }
    // What the server wrote to its log, for failure messages.
    QString log() const;

    // Turns on DUMMY0, DUMMY1, ... with the modes and places given, the first as the primary,
    // and makes the screen `screen` large (empty: the monitors' bounds). True once xrandr took
    // all of it.
    bool SetMonitors(const std::vector<QRect>& monitors, QSize screen = {});

private:
    QProcess m_process;
    QString m_display;
    QString m_log;
    xcb_connection_t* m_session = nullptr;
};

} // namespace testsupport
