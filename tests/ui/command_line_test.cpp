// The program's command line as a user types it: anything but exactly "/s" opens the window.

#include "support/temp_home.h"
#include "ui/window_fixture.h"
#include "ui/window_titles.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(CommandLineProgram, AnythingButExactlySlashSOpensTheSettingsWindow) {
    testsupport::EnsureWidgetApplication();
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "no X server";
    // The arguments reach the program without a shell, so the trailing space in "/s " is kept and
    // makes it a different argument.
    for (const QStringList& args : {QStringList{}, QStringList{"/S"}, QStringList{"-s"},
                                    QStringList{"/s", "x"}, QStringList{"/s "}}) {
        SCOPED_TRACE(args.join('|').toStdString());
        QProcess program;
        program.start(QStringLiteral(MAIN_PROGRAM_PATH), args);
        ASSERT_TRUE(program.waitForStarted());
        // The window is found by its title on the display, which any process could own, so no
        // earlier window may be left over.
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] {
                return testsupport::TopLevelWindowTitles(display).contains(
                    "Vantrel Orbilune Settings");
            },
            30));
        program.terminate();
        ASSERT_TRUE(program.waitForFinished(30000));
        // The title has to be gone before the next round, or the old window would satisfy that
        // round's check.
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] {
                return !testsupport::TopLevelWindowTitles(display).contains(
                    "Vantrel Orbilune Settings");
            },
            30));
    }
}

} // namespace
