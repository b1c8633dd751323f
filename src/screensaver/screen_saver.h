#pragma once

#include "screensaver/saver_command_line.h"
#include "settings/screen_saver_values.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class CSaverWindow;
class QWindow;
namespace platform {
class XWindowWatch;
}

// The running screen saver: its windows and the reload timer. Full screen it shows one window
// on every screen and ends on user input; inside a given X window (or over the root window) it
// follows that window's size and ends when the window is destroyed. Every tick of the reload
// timer repaints every window, which loads the picture again. The end is asked of the
// application with QCoreApplication::exit: status 0, or 1 when there is nothing to draw in.
class CScreenSaver : public QObject {
    Q_OBJECT
public:
    CScreenSaver(const SaverCommand& command, const ScreenSaverValues& values,
                 QObject* parent = nullptr);
    ~CScreenSaver() override;

    // Shows the windows and starts the timer; false (with a line on stderr) when the window to
    // draw in does not exist.
    bool Start();

private:
    void StartFullScreen();
    bool StartInWindow(uint32_t hostWindow, bool overRoot);
    void Reload();

    SaverCommand m_command;
    ScreenSaverValues m_values;
    QTimer m_reloadTimer; // timer 1
    std::unique_ptr<platform::XWindowWatch> m_hostWatch;
    std::unique_ptr<QWindow> m_host;
    std::vector<std::unique_ptr<CSaverWindow>> m_windows;
};
