#pragma once

#include "support/display_fd_server.h"

#include <QRect>
#include <QString>

#include <vector>

namespace testsupport {

// The Xorg server with its dummy video driver: unlike Xvfb, whose one output a test can only
// split with `xrandr --setmonitor` into monitors without outputs of their own, it has outputs
// DUMMY0..DUMMY15 that xrandr turns on, as a machine with several monitors has. Its
// configuration and log live in the test's home; it is started as DisplayFdServer starts a
// server.
class XorgDummy {
public:
    XorgDummy();

    // Whether this machine has the server and the driver (scripts/install-deps.sh installs them).
    static bool IsInstalled();

    // ":N", or empty when it did not start.
    QString display() const { return m_server.display(); }
    // What the server wrote to its log, for failure messages.
    QString log() const;

    // Turns on DUMMY0, DUMMY1, ... with the modes and places given, the first as the primary,
    // and makes the screen `screen` large (empty: the monitors' bounds). True once xrandr took
    // all of it.
    bool SetMonitors(const std::vector<QRect>& monitors, QSize screen = {});

private:
    QString m_log;
    DisplayFdServer m_server;
};

} // namespace testsupport
