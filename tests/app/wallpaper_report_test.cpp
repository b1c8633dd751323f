// What the updater tells the user when its picture does not become the wallpaper.
#include "app/wallpaper_report.h"
#include "settings/diagnostic_log.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"
#include "support/user_files.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using desktop::WallpaperResult;
using desktop::WallpaperShown;

// One report object takes the whole sequence, because what it says depends on the results it took
// before.
TEST(WallpaperReport, SaysAFailureOnceAndAgainOnlyAfterAPictureShowed) {
    const WallpaperResult failed{WallpaperShown::Failed, QStringLiteral("Deepin"),
                                 QStringLiteral("No X display")};
    const WallpaperResult late{WallpaperShown::CannotTell, QStringLiteral("KDE"),
                               QStringLiteral("org.kde.plasmashell did not answer.")};
    const WallpaperResult shown{WallpaperShown::Shown, QStringLiteral("KDE"), {}};
    // Any failure silences the next ones, even of another kind or desktop: step 2 (`late` after
    // `failed`) adds no line. `shown` at step 3 ends the silence, so `late` is said at step 4.
    const struct {
        WallpaperResult result;
        bool said;
    } steps[] = {
        {failed, true},  {failed, false}, {late, false},  {shown, false}, {late, true},
        {failed, false}, {shown, false},  {shown, false}, {failed, true},
    };
    CVOSettings settings;
    settings.SetEnableLog(1);
    QStringList said;
    // The callback holds `said` by reference, so the list is declared first and outlives the
    // report.
    WallpaperReport report([&](const QString& line) { said << line; });
    int step = 0;
    for (const auto& s : steps) {
        // Counting per step ties each line to the result that caused it; a total of three could
        // hide a line said at the wrong step.
        const qsizetype before = said.size();
        report.Take(s.result, settings);
        EXPECT_EQ(said.size() - before, s.said ? 1 : 0) << "step " << step;
        ++step;
    }
    // Each line said is in the log too.
    const QStringList log = testsupport::StampedLogMessages(GetLogFilePath());
    for (const QString& line : said)
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
}

TEST(WallpaperReport, NamesTheDesktopAndWhy) {
    // The reason comes without a full stop here and with one below; the message has exactly one
    // after it both times.
    EXPECT_EQ(WallpaperFailureMessage({WallpaperShown::Failed, QStringLiteral("Deepin"),
                                       QStringLiteral("No X display")}),
              QStringLiteral("The wallpaper could not be set on this desktop (Deepin): No X "
                             "display. The README's section \"Other desktops\" says what to run "
                             "instead."));
    // An unknown outcome is worded as "may not show" and leaves out the README advice.
    EXPECT_EQ(WallpaperFailureMessage({WallpaperShown::CannotTell, QStringLiteral("KDE"),
                                       QStringLiteral("plasmashell did not answer in 10 s.")}),
              QStringLiteral("The new wallpaper may not show on this desktop (KDE): plasmashell "
                             "did not answer in 10 s."));
    EXPECT_TRUE(
        WallpaperFailureMessage({WallpaperShown::Shown, QStringLiteral("KDE"), {}}).isEmpty());
}

} // namespace
