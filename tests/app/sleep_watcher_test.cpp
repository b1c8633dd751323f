// The wake from a suspend as logind tells it, on a private system bus.
#include "platform/sleep_watcher.h"

#include "app/stand_in_logind.h"
#include "support/session_bus.h"
#include "support/test_maps.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <gtest/gtest.h>

namespace {

// The only test of this program that opens the system bus: the process keeps its first one.
TEST(SleepWatcher, TellsTheWakeFromLogindAndNothingElse) {
    testsupport::EnsureGuiApplication();
    testsupport::SessionBus bus(testsupport::BusRole::System);
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    testsupport::StandInLogind logind(bus.address());
    ASSERT_TRUE(logind.Ready());

    platform::SleepWatcher watcher;
    int resumed = 0;
    QObject::connect(&watcher, &platform::SleepWatcher::resumed, [&] { ++resumed; });

    // How often the wake was told once everything sent so far has reached this process: the
    // watcher's connection takes the bus's messages in order.
    const auto toldAfterAll = [&] {
        QDBusConnection watcherBus = QDBusConnection::systemBus();
        testsupport::StandInLogind::RoundTrip(watcherBus);
        QCoreApplication::sendPostedEvents();
        return resumed;
    };

    // Another process sending logind's signal wakes nothing; going to sleep says nothing; the
    // wake says it once.
    QDBusConnection stranger =
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("stranger"));
    ASSERT_TRUE(stranger.isConnected());
    testsupport::StandInLogind::SendPrepareForSleep(stranger, false);
    logind.PrepareForSleep(true);
    logind.PrepareForSleep(false);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return resumed != 0; }, 30))
        << "the wake was never told";
    EXPECT_EQ(toldAfterAll(), 1);

    logind.PrepareForSleep(true);
    EXPECT_EQ(toldAfterAll(), 1) << "going to sleep";
    logind.PrepareForSleep(false);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return resumed == 2; }, 30));
    EXPECT_EQ(toldAfterAll(), 2);
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
}

} // namespace
