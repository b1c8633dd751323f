#include "platform/background_pool.h"

#include "support/wait_until.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace {

// A task still running when the application goes would use what Qt has torn down (a preview's
// decode calls on the image plugins): the application's end waits for it.
TEST(BackgroundPool, TheApplicationsEndWaitsForItsTasks) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    int argc = 1;
    char name[] = "platform_test";
    char* argv[] = {name, nullptr};
    auto app = std::make_unique<QCoreApplication>(argc, argv);

    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    platform::BackgroundPool()->start([&] {
        started = true;
        // Work long enough to outlast an end that does not wait for it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < until) {
        }
        finished = true;
    });
    ASSERT_TRUE(testsupport::WaitUntil([&] { return started.load(); }, 30));
    app.reset();
    EXPECT_TRUE(finished);
    platform::BackgroundPool()->waitForDone(); // the task's captures live on this frame
}

} // namespace
