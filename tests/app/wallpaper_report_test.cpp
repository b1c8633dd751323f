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

// One report takes the whole sequence, so what a step expects depends on the steps before it. A
// failure silences later ones, even of another kind or from another desktop, until a picture
// shows: `late` goes unsaid straight after `failed`, but is said once `shown` has come between
// them.
TEST(WallpaperReport, SaysAFailureOnceAndAgainOnlyAfterAPictureShowed) {
    const WallpaperResult failed{WallpaperShown::Failed, QStringLiteral("Deepin"),
                                 QStringLiteral("No X display")};
    const WallpaperResult late{WallpaperShown::CannotTell, QStringLiteral("KDE"),
                               QStringLiteral("org.kde.plasmashell did not answer.")};
    WallpaperResult shown{WallpaperShown::Shown, QStringLiteral("KDE"), {}};
    // The means goes into the line said for a picture that shows, which this test collects but
    // does not count as a failure.
    shown.means = QStringLiteral("plasmashell");
    const struct {
        WallpaperResult result;
        bool said;
    } steps[] = {
        {failed, true},  {failed, false}, {late, false},  {shown, false}, {late, true},
        {failed, false}, {shown, false},  {shown, false}, {failed, true},
    };
    CVOSettings settings;
    // The check at the end reads the log file, which is written only with logging switched on.
    settings.SetEnableLog(1);
    QStringList said, failures;
    // Both kinds of line arrive here. A success starts with its desktop's name and a colon ("KDE:
    // "), a failure with "The ", so the prefix tells them apart; this holds only while `shown`
    // names KDE.
    WallpaperReport report([&](const QString& line) {
        said << line;
        if (!line.startsWith(QStringLiteral("KDE: ")))
            failures << line;
    });
    int step = 0;
    for (const auto& s : steps) {
        // `failures` grows over all the steps, so the difference in size is what this one step
        // added: 1 when said, 0 when not.
        const qsizetype before = failures.size();
        report.Take(s.result, settings);
        EXPECT_EQ(failures.size() - before, s.said ? 1 : 0) << "step " << step;
        ++step;
    }
    // Each line said is in the log too.
    const QStringList log = testsupport::StampedLogMessages(GetLogFilePath());
    for (const QString& line : said)
        EXPECT_TRUE(log.contains(line)) << line.toStdString();
}

// A definite failure points to the README for a way out, an uncertain one only says that the
// picture may not show, and a shown picture gives an empty message.
TEST(WallpaperReport, NamesTheDesktopAndWhy) {
    EXPECT_EQ(WallpaperFailureMessage({WallpaperShown::Failed, QStringLiteral("Deepin"),
                                       QStringLiteral("No X display")}),
              QStringLiteral("The wallpaper could not be set on this desktop (Deepin): No X "
                             "display. The README's section \"Other desktops\" says what to run "
                             "instead."));
    EXPECT_EQ(WallpaperFailureMessage({WallpaperShown::CannotTell, QStringLiteral("KDE"),
                                       QStringLiteral("plasmashell did not answer in 10 s.")}),
              QStringLiteral("The new wallpaper may not show on this desktop (KDE): plasmashell "
                             "did not answer in 10 s."));
    EXPECT_TRUE(
        WallpaperFailureMessage({WallpaperShown::Shown, QStringLiteral("KDE"), {}}).isEmpty());
}

// A picture that shows is said once: which desktop, how, on which monitors and the file the
// desktop shows; again only when one of these changes (a new file name at each render is no
// change), and after a failure was said.
TEST(WallpaperReport, SaysOnceHowThePictureWasSetAndAgainWhenThatChanges) {
    const QString folder = QStringLiteral("/home/u/.local/share/Vantrel Software/Orbilune/");
    // `file` is relative to `folder`, since the line said must carry the full path. An empty
    // `monitors` leaves the "on ..." part out of the line.
    const auto shown = [&](const char* means, QStringList monitors, const QString& file) {
        WallpaperResult result{WallpaperShown::Shown, QStringLiteral("KDE Plasma"), {}};
        result.means = QString::fromLatin1(means);
        result.monitors = std::move(monitors);
        result.shows = folder + file;
        return result;
    };
    const QStringList two{QStringLiteral("DP-1"), QStringLiteral("HDMI-1")};
    // Pictures 17 and 18 differ only in their number, so the second is not said; a third monitor
    // is a change, so 19 is. The step after the failure also changes the means, so there either
    // reason is enough to speak.
    const struct {
        WallpaperResult result;
        const char* said; // nothing: nothing said
    } steps[] = {
        {shown("plasmashell", two,
               QStringLiteral("Wallpapers/Vantrel Orbilune Wallpaper 17 DP-1.bmp")),
         "KDE Plasma: set through plasmashell on DP-1 and HDMI-1, showing "
         "/home/u/.local/share/Vantrel Software/Orbilune/Wallpapers/Vantrel Orbilune Wallpaper 17 "
         "DP-1.bmp (a new name at each render)"},
        {shown("plasmashell", two,
               QStringLiteral("Wallpapers/Vantrel Orbilune Wallpaper 18 DP-1.bmp")),
         nullptr},
        {shown("plasmashell",
               {QStringLiteral("DP-1"), QStringLiteral("HDMI-1"), QStringLiteral("eDP-1")},
               QStringLiteral("Wallpapers/Vantrel Orbilune Wallpaper 19 DP-1.bmp")),
         "KDE Plasma: set through plasmashell on DP-1, HDMI-1 and eDP-1, showing "
         "/home/u/.local/share/Vantrel Software/Orbilune/Wallpapers/Vantrel Orbilune Wallpaper 19 "
         "DP-1.bmp (a new name at each render)"},
        {{WallpaperShown::Failed, QStringLiteral("KDE Plasma"), QStringLiteral("No X display")},
         "The wallpaper could not be set on this desktop (KDE Plasma): No X display. The README's "
         "section \"Other desktops\" says what to run instead."},
        {shown("the X root window", {}, QStringLiteral("Vantrel Orbilune Current Image.bmp")),
         "KDE Plasma: set through the X root window, showing "
         "/home/u/.local/share/Vantrel Software/Orbilune/Vantrel Orbilune Current Image.bmp"},
        {shown("the X root window", {}, QStringLiteral("Vantrel Orbilune Current Image.bmp")),
         nullptr},
    };
    CVOSettings settings;
    settings.SetEnableLog(1);
    QStringList said;
    WallpaperReport report([&](const QString& line) { said << line; });
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        // Emptied before each step, so that the comparison below covers exactly the lines of this
        // step and an extra one fails it too.
        said.clear();
        report.Take(s.result, settings);
        // A null `said` stands for an empty list: the report must not have called back at all.
        EXPECT_EQ(said, s.said ? QStringList{QString::fromUtf8(s.said)} : QStringList());
    }
}

} // namespace
