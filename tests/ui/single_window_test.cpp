// One settings window per user, as a user meets it: the real program started twice on Xvfb with
// the real window manager of XFCE (xfwm4, with xfconfd on a private session bus). The second
// start brings the open window forward, with the focus, and ends with status 0.

#include "desktop/x11_desktop_programs.h"
#include "platform/xcb_reply.h"
#include "support/on_xvfb.h"
#include "support/scoped_env.h"
#include "support/session_bus.h"
#include "support/wait_until.h"
#include "support/x_server.h"
#include "ui/window_titles.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kStartSeconds = 60;
constexpr char kTitle[] = "Vantrel Orbilune Settings";

using testsupport::DesktopProgram;
using testsupport::WaitUntil;

// An X connection of the test's own, for a window of its own and for what the window manager
// says is the active window.
class XClient {
public:
    explicit XClient(const QString& display)
        : m_c(xcb_connect(display.toLatin1().constData(), nullptr)) {}
    ~XClient() { xcb_disconnect(m_c); }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // Maps a plain window titled `title`: the window manager gives a new window the focus.
    void MapWindow(const char* title) {
        const xcb_screen_t* screen = Screen();
        const xcb_window_t window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 300, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                            8, uint32_t(strlen(title)), title);
        xcb_map_window(m_c, window);
        xcb_flush(m_c);
    }

    // The title of the window the root's _NET_ACTIVE_WINDOW names; empty when none.
    QString ActiveTitle() {
        const xcb_window_t active = Window(Screen()->root, Atom("_NET_ACTIVE_WINDOW"));
        return active ? Title(active) : QString();
    }

private:
    const xcb_screen_t* Screen() const { return xcb_setup_roots_iterator(xcb_get_setup(m_c)).data; }
    xcb_atom_t Atom(const char* name) { return platform::InternAtom(m_c, name, false); }
    xcb_window_t Window(xcb_window_t of, xcb_atom_t property) {
        const auto reply = platform::Reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, of, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (!reply || xcb_get_property_value_length(reply.get()) != 4)
            return 0;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }
    QString Title(xcb_window_t window) {
        const auto reply = platform::Reply(xcb_get_property_reply(
            m_c,
            xcb_get_property(m_c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr));
        if (!reply)
            return {};
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                 xcb_get_property_value_length(reply.get()));
    }

    xcb_connection_t* m_c;
};

class SingleWindow : public testsupport::OnXvfb {
protected:
    void SetUp() override {
        const QString xfconfd = testsupport::XfconfdPath();
        if (xfconfd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xfwm4")).isEmpty())
            GTEST_SKIP() << "xfwm4 or xfconfd is not installed (scripts/install-deps.sh does)";
        OnXvfb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_display = std::make_unique<testsupport::ScopedEnv>("DISPLAY", display().toLatin1());
        m_bus = std::make_unique<testsupport::SessionBus>();
        ASSERT_FALSE(m_bus->address().isEmpty()) << "dbus-daemon did not start";
        m_programs.push_back(std::make_unique<DesktopProgram>(xfconfd, QStringList{}, display()));
        ASSERT_TRUE(testsupport::WaitForXfconf(kStartSeconds));
        m_programs.push_back(
            std::make_unique<DesktopProgram>(QStringLiteral("xfwm4"), QStringList{}, display()));
        ASSERT_TRUE(WaitUntil(
            [this] { return testsupport::RootHasProperty(display(), "_NET_NUMBER_OF_DESKTOPS"); },
            kStartSeconds))
            << m_programs.back()->output().toStdString();
    }
    void TearDown() override {
        m_programs.clear();
        m_bus.reset();
        m_display.reset();
        OnXvfb::TearDown();
    }

    // The settings window program, as the desktop starts it.
    static void Start(QProcess& program) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("WAYLAND_DISPLAY");
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(MAIN_PROGRAM_PATH), {});
        ASSERT_TRUE(program.waitForStarted());
    }

    std::unique_ptr<testsupport::ScopedEnv> m_display;
    std::unique_ptr<testsupport::SessionBus> m_bus;
    std::vector<std::unique_ptr<DesktopProgram>> m_programs;
};

TEST_F(SingleWindow, ASecondStartBringsTheOpenWindowForwardAndEnds) {
    XClient x(display());
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(Start(first));
    ASSERT_TRUE(WaitUntil([&] { return x.ActiveTitle() == kTitle; }, kStartSeconds))
        << "the window never became active; active: " << x.ActiveTitle().toStdString();

    // Another window takes the focus, as the user's next application would.
    x.MapWindow("Another application");
    ASSERT_TRUE(WaitUntil([&] { return x.ActiveTitle() == "Another application"; }, kStartSeconds));

    QProcess second;
    ASSERT_NO_FATAL_FAILURE(Start(second));
    ASSERT_TRUE(second.waitForFinished(kStartSeconds * 1000)) << "the second start stays";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(WaitUntil([&] { return x.ActiveTitle() == kTitle; }, kStartSeconds))
        << "active: " << x.ActiveTitle().toStdString();
    EXPECT_EQ(testsupport::TopLevelWindowTitles(display()).count(kTitle), 1);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Once the first window has gone, a start opens a window again.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(kStartSeconds * 1000));
    QProcess third;
    ASSERT_NO_FATAL_FAILURE(Start(third));
    EXPECT_TRUE(WaitUntil([&] { return x.ActiveTitle() == kTitle; }, kStartSeconds));
    third.terminate();
    EXPECT_TRUE(third.waitForFinished(kStartSeconds * 1000));
}

} // namespace
