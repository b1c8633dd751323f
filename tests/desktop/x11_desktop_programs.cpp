/*
 * Starts desktop programs as child processes and checks what they put on an X display. Each X
 * helper here opens its own connection to the named display and closes it before returning, and
 * the lookups report an unreachable display as "not found". The grid that BlockPicture paints is
 * the one ShowsStretched samples; ScreenShowsStretched repeats that comparison on fresh screen
 * reads until it holds or time runs out. Logs, defaults and pictures all go under the home folder,
 * so a test's home has to be in place before these are used.
 */
#include "desktop/x11_desktop_programs.h"

#include "platform/xcb_reply.h"

#include "support/temp_home.h"
#include "support/wait_until.h"
#include "support/x_server.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace testsupport {
namespace {

constexpr int kEndMs = 10000; // an upper bound for a program to end once killed
// The largest difference allowed per colour channel. Neighbouring columns of BlockPicture differ
// by 32 in red and neighbouring rows by 32 in green, so 12 cannot take one block for the next.
constexpr int kTolerance = 12;

// Numbers the logs across the whole process, so that a program started twice gets two files, such
// as xfwm4-2.log and xfwm4-5.log.
std::atomic<int> g_programs{0};

// Searches depth first and stops at the first match. A window that is not viewable ends its
// branch, since nothing below it can be viewable either. Windows may vanish between two requests:
// the missing reply then counts as no match.
bool ViewableWindowOf(xcb_connection_t* c, xcb_window_t window, const QByteArray& instance) {
    const auto attributes = platform::Reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return false;
    const auto wmClass = platform::Reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
    if (wmClass) {
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(wmClass.get())),
                               xcb_get_property_value_length(wmClass.get()));
        // WM_CLASS holds the instance and the class, each ended by a null byte:
        // "xfdesktop\0Xfdesktop\0" gives "xfdesktop" first. The whole instance must match, not
        // just its beginning.
        if (value.split('\0').value(0) == instance)
            return true;
    }
    const auto tree = platform::Reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (ViewableWindowOf(c, children[i], instance))
            return true;
    }
    return false;
}

} // namespace

DesktopProgram::DesktopProgram(const QString& program, const QStringList& arguments,
                               const QString& display) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    // Keeps what a test has already written there, so defaults have to be in the folder before the
    // program starts.
    QDir().mkpath(DesktopDefaults());
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), DesktopDefaults());
    // Qt programs draw on the X server, not on the tests' off-screen platform.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_process.setProcessEnvironment(environment);
    m_log = QDir::homePath() +
            QStringLiteral("/%1-%2.log").arg(QFileInfo(program).fileName()).arg(++g_programs);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // With a file instead of a pipe, the program cannot block on output nobody reads, and output()
    // can read it while the program still runs.
    m_process.setStandardOutputFile(m_log);
    m_process.start(program, arguments);
    // A failed start is not reported here; it shows as isRunning() being false.
    m_process.waitForStarted();
}

DesktopProgram::~DesktopProgram() {
    if (m_process.state() != QProcess::NotRunning) {
        // SIGKILL also ends a program that Pause() has stopped, so it need not be resumed first.
        m_process.kill();
        m_process.waitForFinished(kEndMs);
    }
}

QString DesktopProgram::output() const {
    return QString::fromLocal8Bit(ReadFile(m_log));
}

QString DesktopDefaults() {
    return QDir::homePath() + QStringLiteral("/system-config");
}

QString XfconfdPath() {
    return FirstExisting({QStringLiteral("/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd"),
                          QStringLiteral("/usr/lib/aarch64-linux-gnu/xfce4/xfconf/xfconfd"),
                          QStringLiteral("/usr/lib/xfce4/xfconf/xfconfd"),
                          QStringLiteral("/usr/libexec/xfconfd")});
}

bool WaitForXfconf(double seconds) {
    return WaitUntil(
        [] {
            const bool up =
                QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                              QStringLiteral("xfconf-up"))
                    .interface()
                    ->isServiceRegistered(QStringLiteral("org.xfce.Xfconf"));
            // Connections are kept by name: without this, the next poll would get the same
            // connection back instead of a new one.
            QDBusConnection::disconnectFromBus(QStringLiteral("xfconf-up"));
            return up;
        },
        seconds);
}

bool HasViewableWindowOf(const QString& display, const QString& instance) {
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    bool found = false;
    // xcb_connect returns a connection object even when it fails, hence this test and the
    // disconnect on both paths.
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        found = ViewableWindowOf(c, screen->root, instance.toLocal8Bit());
    }
    xcb_disconnect(c);
    return found;
}

bool RootHasProperty(const QString& display, const char* name) {
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    bool found = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_atom_t atom = platform::InternAtom(c, name, true);
        if (atom != XCB_ATOM_NONE) {
            const auto property = platform::Reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, screen->root, atom, XCB_ATOM_ANY, 0, 1), nullptr));
            // An absent property is answered with type None, while one that exists but is empty
            // still has its type and counts as found.
            found = property && property->type != XCB_ATOM_NONE;
        }
    }
    xcb_disconnect(c);
    return found;
}

void DesktopProgram::Pause(bool paused) {
    ::kill(pid_t(m_process.processId()), paused ? SIGSTOP : SIGCONT);
}

void ClearRootWindow(const QString& display) {
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    if (!xcb_connection_has_error(c)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const uint32_t black = screen->black_pixel;
        xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXEL, &black);
        // A new background alone repaints nothing. Zero width and height clear everything from the
        // corner on.
        xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
        // Waiting for any reply makes sure the server has handled the requests above before the
        // connection closes.
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    xcb_disconnect(c);
}

QImage BlockPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // At 640 × 360 a block is 80 × 45: x = 79 gives bx 0 and x = 80 gives bx 1. Red tells
            // the column and green the row, so no two blocks share a colour.
            const int bx = x * 8 / size.width(), by = y * 8 / size.height();
            image.setPixel(x, y, qRgb(bx * 32 + 7, by * 32 + 3, 255 - (bx + by) * 15));
        }
    return image;
}

bool ShowsStretched(const QImage& screen, const QImage& picture, QString* why) {
    if (screen.isNull()) {
        *why = QStringLiteral("no screen read back");
        return false;
    }
    for (int by = 0; by < 8; ++by)
        for (int bx = 0; bx < 8; ++bx) {
            // Block middles as fractions of each image's own size, so the two sizes may differ. At
            // 640 × 360 they run from 40,22 to 600,337, away from edges that scaling blurs.
            const QPoint onScreen((2 * bx + 1) * screen.width() / 16,
                                  (2 * by + 1) * screen.height() / 16);
            const QRgb want = picture.pixel((2 * bx + 1) * picture.width() / 16,
                                            (2 * by + 1) * picture.height() / 16);
            const QRgb got = screen.pixel(onScreen);
            if (std::abs(qRed(got) - qRed(want)) > kTolerance ||
                std::abs(qGreen(got) - qGreen(want)) > kTolerance ||
                std::abs(qBlue(got) - qBlue(want)) > kTolerance) {
                *why = QStringLiteral("block %1,%2 at %3,%4 is #%5, not #%6")
                           .arg(bx)
                           .arg(by)
                           .arg(onScreen.x())
                           .arg(onScreen.y())
                           .arg(got & 0xffffff, 6, 16, QChar(u'0'))
                           .arg(want & 0xffffff, 6, 16, QChar(u'0'));
                return false;
            }
        }
    return true;
}

QImage Screen(const QString& display) {
    return ReadRoot(display).window;
}

QString FirstExisting(const QStringList& candidates) {
    for (const QString& path : candidates) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

::testing::AssertionResult ScreenShowsStretched(const QString& display, const QImage& picture,
                                                double seconds) {
    // Holds the mismatch of the latest failed attempt, which is the one reported.
    QString why;
    if (WaitUntil([&] { return ShowsStretched(Screen(display), picture, &why); }, seconds))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why.toStdString();
}

QString SavePicture(const QString& name, const QImage& image) {
    const QString folder = QDir::homePath() + QStringLiteral("/Ærø pictures");
    QDir().mkpath(folder);
    // A failed save fails the test but does not end it; the path is returned regardless. The
    // name's suffix picks the image format.
    EXPECT_TRUE(image.save(folder + u'/' + name));
    return folder + u'/' + name;
}

} // namespace testsupport
