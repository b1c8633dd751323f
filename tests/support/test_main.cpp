#include "support/session_bus.h"
#include "support/temp_home.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives every test a home of its own, made before it starts and removed after it ends.
class FreshHomePerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        m_home = std::make_unique<testsupport::TempHome>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_home.reset(); }

    std::unique_ptr<testsupport::TempHome> m_home;
};

} // namespace

int main(int argc, char** argv) {
    // No test may reach the desktop it was started from: its display, its wallpaper settings
    // or its session bus. Tests that need an X server, a bus or a desktop start their own; until
    // then the session bus named is one that is never there.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                             "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS", "GSETTINGS_BACKEND"})
        qunsetenv(name);
    qputenv("DBUS_SESSION_BUS_ADDRESS", testsupport::kNoSessionBus);
    // Qt's drawing and screens work without a display on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
    return RUN_ALL_TESTS();
}
