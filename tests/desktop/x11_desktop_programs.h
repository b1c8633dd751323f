#pragma once

#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace testsupport {

// A desktop's own program (xfconfd, xfwm4, xfdesktop, pcmanfm-qt ...) run by a test on its X
// server and session bus, with the test's home. It reads the system's defaults only from
// DesktopDefaults(), never those the machine has installed. Its output goes to a file in the
// home, shown when a test fails; it is killed with the object.
class DesktopProgram {
public:
    DesktopProgram(const QString& program, const QStringList& arguments, const QString& display);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Stops it where it is (SIGSTOP), or (false) lets it go on (SIGCONT): what the X server and
    // the bus send it meanwhile waits for it.
    void Pause(bool paused);
    // What it wrote so far, for failure messages.
    QString output() const;

private:
    QProcess m_process;
    QString m_log;
};

// The folder the desktop programs a test starts take for the system's configuration folders
// (XDG_CONFIG_DIRS): one in the test's home, empty unless the test puts a desktop's defaults
// there, so that a fresh account is fresh whatever the machine has installed.
QString DesktopDefaults();

// XFCE's settings daemon, where Debian puts it; empty when it is not installed.
QString XfconfdPath();
// Waits (at most `seconds`) until xfconfd's name is on the session bus of
// DBUS_SESSION_BUS_ADDRESS.
bool WaitForXfconf(double seconds);

// Whether a viewable window whose WM_CLASS starts with `instance` is on the display.
bool HasViewableWindowOf(const QString& display, const QString& instance);

// Whether the display's root carries the property `name`, as a window manager sets its own.
bool RootHasProperty(const QString& display, const char* name);

// Makes the root window's own background black, as if nothing had painted it: what shows a
// picture from then on is a window over it.
void ClearRootWindow(const QString& display);

// A picture of 8 × 8 blocks, each of its own colour, of the given size.
QImage BlockPicture(QSize size);

// Whether `screen` shows `picture` stretched over all of it: each block's middle has the
// block's colour (give or take a desktop's smoothing). Says where it does not in *why.
bool ShowsStretched(const QImage& screen, const QImage& picture, QString* why);

// The display's screen as the user sees it (the root window with everything on it).
QImage Screen(const QString& display);

// Waits at most `seconds` until the display's screen shows `picture` stretched; says why not
// when it never does.
::testing::AssertionResult ScreenShowsStretched(const QString& display, const QImage& picture,
                                                double seconds);

// `image` saved as `name` in a pictures folder of the home whose name is not ASCII, as a
// user's may be; its path.
QString SavePicture(const QString& name, const QImage& image);

// The first installed one of `candidates` (absolute paths), or empty.
QString FirstExisting(const QStringList& candidates);

} // namespace testsupport
