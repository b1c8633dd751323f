/*
 * Puts picture windows on the screens or inside an X window, and repaints them on a timer until
 * the application is told to exit. Start() picks the path by mode, fills m_windows and only then
 * starts the timer. The windows load the picture themselves when painted, so nothing here holds an
 * image. With a host window, m_hostWatch reports its size and its end, and m_host is the Qt parent
 * of the picture window.
 */
#include "screensaver/screen_saver.h"

#include "platform/x_window_watch.h"
#include "screensaver/saver_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

namespace {

// A line on stderr, in the user's language.
void Say(const QString& line) {
    std::fprintf(stderr, "vantrel-orbilune-screensaver: %s\n", qUtf8Printable(line));
}

} // namespace

CScreenSaver::CScreenSaver(const SaverCommand& command, const ScreenSaverValues& values,
                           QObject* parent)
    : QObject(parent), m_command(command), m_values(values) {
    m_reloadTimer.setInterval(m_values.reloadPeriodMs);
    connect(&m_reloadTimer, &QTimer::timeout, this, &CScreenSaver::Reload);
}

CScreenSaver::~CScreenSaver() {
    // The pictures' windows before the window they are drawn in.
    m_windows.clear();
}

bool CScreenSaver::Start() {
    switch (m_command.mode) {
    case SaverCommand::Mode::FullScreen:
        StartFullScreen();
        break;
    case SaverCommand::Mode::InWindow:
        if (!StartInWindow(m_command.windowId, false))
            return false;
        break;
    case SaverCommand::Mode::Root: {
        const uint32_t root = platform::XWindowWatch::DefaultRootWindow();
        if (!root || !StartInWindow(root, true))
            return false;
        break;
    }
    // The settings dialog has no picture windows, so there is nothing to start in this mode.
    case SaverCommand::Mode::Configure:
        return false;
    }
    m_reloadTimer.start();
    return true;
}

void CScreenSaver::StartFullScreen() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        // The primary screen passes an empty name and so gets the main picture; the others pass
        // their own name to look for a picture of their own.
        auto window = std::make_unique<CSaverWindow>(
            m_values.altUpdate, nullptr, screen == primary ? QString() : screen->name());
        window->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
        window->setCursor(Qt::BlankCursor);
        window->EndOnUserInput();
        connect(window.get(), &CSaverWindow::userActivity, this, [] { QCoreApplication::exit(0); });
        window->showFullScreen();
        m_windows.push_back(std::move(window));
    }
    // Keys reach the screen saver wherever the focus was.
    if (!m_windows.empty()) {
        m_windows.front()->requestActivate();
        // One window takes the keyboard for all of them; the pointer is still noticed by whichever
        // window it is over.
        m_windows.front()->setKeyboardGrabEnabled(true);
    }
}

bool CScreenSaver::StartInWindow(uint32_t hostWindow, bool overRoot) {
    m_hostWatch = std::make_unique<platform::XWindowWatch>(hostWindow);
    if (!m_hostWatch->isValid()) {
        Say(QCoreApplication::translate("ScreenSaver", "there is no X window 0x%1 to draw in")
                .arg(hostWindow, 0, 16));
        return false;
    }
    m_host.reset(QWindow::fromWinId(WId(hostWindow)));
    if (!m_host) {
        Say(QCoreApplication::translate("ScreenSaver", "cannot draw in X window 0x%1")
                .arg(hostWindow, 0, 16));
        return false;
    }
    // This window is a child of m_host and is also owned by m_windows, so it has to be destroyed
    // before m_host, or it would be deleted twice.
    auto window = std::make_unique<CSaverWindow>(m_values.altUpdate, m_host.get());
    if (overRoot)
        window->setFlag(Qt::BypassWindowManagerHint);
    // X sizes are in device pixels and Qt geometry is not: 3840 by 2160 at a ratio of 2 becomes
    // 1920 by 1080.
    const auto follow = [view = window.get()](QSize pixels) {
        view->setGeometry(QRect(QPoint(), pixels / view->devicePixelRatio()));
    };
    follow(m_hostWatch->size());
    // With the view as context, the connection ends with it, and the raw pointer in the lambda is
    // not used afterwards.
    connect(m_hostWatch.get(), &platform::XWindowWatch::resized, window.get(), follow);
    connect(m_hostWatch.get(), &platform::XWindowWatch::gone, this,
            [] { QCoreApplication::exit(0); });
    window->show();
    m_windows.push_back(std::move(window));
    return true;
}

void CScreenSaver::Reload() {
    for (const auto& window : m_windows)
        window->update();
}
