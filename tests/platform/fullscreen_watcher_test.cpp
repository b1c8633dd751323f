// The full-screen watcher against a real X server: windows that become full screen, leave it,
// and take turns being active, on the screen DISPLAY names.
#include "platform/fullscreen_watcher.h"
#include "support/on_xvfb.h"
#include "support/scoped_env.h"
#include "support/wait_until.h"
#include "support/x_server.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kSeconds = 30; // an upper bound, for a machine with both cores busy

using testsupport::FullScreenWindow;
using testsupport::WaitUntil;

// An Xvfb of two screens.
class FullScreenWatcherOnX : public testsupport::OnXvfb {
protected:
    FullScreenWatcherOnX() : OnXvfb(QSize(320, 200), {}, 2) {}
    void SetUp() override {
        OnXvfb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "fullscreen_watcher_test";
            static char* argv[] = {name, nullptr};
            m_app = std::make_unique<QCoreApplication>(argc, argv);
        }
    }

    // The watcher's state and every change it reported, once it has come to `expected`.
    ::testing::AssertionResult Reaches(const platform::FullScreenWatcher& watcher,
                                       const std::vector<bool>& reported, bool expected) {
        if (WaitUntil(
                [&] {
                    return watcher.isFullScreen() == expected && !reported.empty() &&
                           reported.back() == expected;
                },
                kSeconds))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the watcher says " << watcher.isFullScreen() << " after " << reported.size()
               << " reports; the screen's active window is " << (expected ? "" : "not ")
               << "full screen";
    }

    std::unique_ptr<QCoreApplication> m_app;
};

TEST_F(FullScreenWatcherOnX, FollowsEveryChangeOfTheActiveWindowOnItsOwnScreen) {
    // The updater runs on the second screen; what the first shows is not its business.
    const QString second = display() + QStringLiteral(".1");
    const testsupport::ScopedEnv displayEnv("DISPLAY", second.toLatin1());
    FullScreenWindow game(second, false);
    ASSERT_TRUE(game.isShown());
    platform::FullScreenWatcher watcher;
    std::vector<bool> reported;
    QObject::connect(&watcher, &platform::FullScreenWatcher::fullScreenChanged,
                     [&](bool fullScreen) { reported.push_back(fullScreen); });
    EXPECT_FALSE(watcher.isFullScreen());

    // Full screen on the first screen counts for nothing here.
    FullScreenWindow elsewhere(display(), true);
    ASSERT_TRUE(elsewhere.isShown());

    // The active window becomes full screen while the watcher runs, and leaves it.
    game.EnterFullScreen();
    EXPECT_TRUE(Reaches(watcher, reported, true));
    game.LeaveFullScreen();
    EXPECT_TRUE(Reaches(watcher, reported, false));

    // Another window becomes active, and the full-screen one again.
    game.EnterFullScreen();
    EXPECT_TRUE(Reaches(watcher, reported, true));
    FullScreenWindow editor(second, false);
    ASSERT_TRUE(editor.isShown());
    EXPECT_TRUE(Reaches(watcher, reported, false));
    // The window no longer active changes: nothing to report.
    const size_t before = reported.size();
    game.LeaveFullScreen();
    game.EnterFullScreen();
    game.Activate();
    EXPECT_TRUE(Reaches(watcher, reported, true));
    EXPECT_EQ(reported.size(), before + 1) << "a change of a window not active was reported";
    editor.Activate();
    EXPECT_TRUE(Reaches(watcher, reported, false));
}

TEST_F(FullScreenWatcherOnX, ABurstOfChangesEndsInTheLastState) {
    const testsupport::ScopedEnv displayEnv("DISPLAY", display().toLatin1());
    FullScreenWindow game(display(), true);
    FullScreenWindow editor(display(), false);
    ASSERT_TRUE(game.isShown() && editor.isShown());
    platform::FullScreenWatcher watcher;
    std::vector<bool> reported;
    QObject::connect(&watcher, &platform::FullScreenWatcher::fullScreenChanged,
                     [&](bool fullScreen) { reported.push_back(fullScreen); });
    // Focus goes back and forth faster than the watcher reads: each round ends on the game (full
    // screen) or on the editor, and the watcher must end where the desktop does.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 10; ++i) {
            game.Activate();
            editor.Activate();
        }
        const bool onGame = round % 2 == 0;
        if (onGame)
            game.Activate();
        EXPECT_TRUE(Reaches(watcher, reported, onGame));
    }
}

} // namespace
