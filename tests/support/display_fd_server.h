#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

struct xcb_connection_t;

namespace testsupport {

// An X server started with -displayfd, so that it picks a free display number itself and says
// which once it accepts connections. It keeps one client connected, as a session always has
// (window manager, panels): without one the server would reset, and forget the wallpaper,
// whenever the last connection closes. Ended with the object.
class DisplayFdServer {
public:
    DisplayFdServer() = default;
    ~DisplayFdServer();
    DisplayFdServer(const DisplayFdServer&) = delete;
    DisplayFdServer& operator=(const DisplayFdServer&) = delete;

    // Starts `program` with `arguments` after "-displayfd 1", waiting up to `startMs` for its
    // display number. False when it did not start or said none.
    bool Start(const QString& program, const QStringList& arguments, int startMs);

    // ":N", or empty when it did not start.
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
    xcb_connection_t* m_session = nullptr;
};

} // namespace testsupport
