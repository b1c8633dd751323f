/*
 * Renders whole pictures through RotateImage, for the live wallpaper, and RenderSaveRequest, for a
 * saved file, then checks pixels, the files left in the home folder and the lines of the
 * diagnostic log. PrepareWorld fills the fixture's settings, a test changes what it needs, and
 * RequestSave has to run before Save, which draws whatever the shared request holds. The maps are
 * flat colours and the saved pictures whose pixels are read are PNG, so colours can be compared
 * exactly. A second fixture adds a local HTTP server, and environment variables point the cloud
 * and position lookups at it.
 */
#include "render/live_render.h"

#include "platform/data_file.h"

#include "render/map_point_to_pixel.h"
#include "render/save_request.h"

#include "settings/vo_settings.h"
#include "support/http_server.h"
#include "support/program_folder_override.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"
#include "support/test_maps.h"
#include "support/user_files.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <map>
#include <new>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// Asked anew at each call, because the failure test gives each case a home of its own and a path
// kept from before would still lead into the old one.
QString Home() {
    return QDir::homePath();
}

// A one-colour 360 x 180 PNG map `name` in the home folder; its path.
QString SolidMap(const QString& name, QRgb colour) {
    QImage map(360, 180, QImage::Format_RGB32);
    map.fill(colour);
    const QString path = Home() + u'/' + name;
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a function with a result
    // does not allow.
    EXPECT_TRUE(map.save(path));
    return path;
}
using testsupport::CurrentImagePath;
QString LogPath() {
    return Home() + "/Desktop/Vantrel Orbilune Log File.log";
}

// The messages of the log, without their time stamps.
QStringList LogMessages() {
    QStringList messages;
    // A stamp fills the first 23 characters, a colon follows at index 23 and the message starts at
    // 25, so a stamped "***" is a line of 28 characters. Lines that do not fit this shape are kept
    // whole, including the empty piece that split leaves after a final newline.
    for (const QByteArray& line : ReadFile(LogPath()).split('\n'))
        messages << (line.size() > 25 && line[23] == ':' ? QString::fromUtf8(line.mid(25))
                                                         : QString::fromUtf8(line));
    return messages;
}

// Small maps in the home (a day map with the western hemisphere red and the eastern blue, a
// black night), and settings that use them with logging on and only the day map drawn.
void PrepareWorld(CVOSettings& settings) {
    // The maps are written first, at the very paths the settings then name. Clouds, monthly images
    // and the day/night pass are switched off, so a test that needs one of them has to switch it
    // on after this call.
    testsupport::WriteDayAndNightMaps(Home());
    settings.SetImg(Home() + "/day.png");
    settings.SetImg2(Home() + "/night.png");
    settings.SetEnableLog(1);
    settings.SetTerminator(0);
    settings.SetDrawClouds(0);
    settings.SetAutoBM2(0);
}

// Each test gets a fresh settings object and a fresh request; SetUp prepares only the settings, so
// the request is blank until RequestSave is called.
class RotateImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::EnsureGuiApplication(); }

    void SetUp() override { PrepareWorld(settings); }

    void RequestSave(int width, int height, const QString& path) {
        // The moment is in SystemTime order, with the day of the week before the day: 2006, month
        // 12, weekday 4 (a Thursday), day 21, at midnight. Since the whole request is replaced,
        // changes to its utc have to come after this call.
        request = {{2006, 12, 4, 21, 0, 0, 0, 0}, QSize(width, height), path};
    }
    // The picture of `request`, drawn for the screen's panel (or `screen`'s).
    render::RenderOutcome Save(render::EncoderId encoder = render::EncoderId::Jpeg) {
        return Save(encoder, render::MeasureScreenLayout().PrimaryFacts());
    }
    render::RenderOutcome Save(render::EncoderId encoder, const render::ScreenFacts& screen) {
        // The encoder is chosen by the caller and not by the file name, so a test that saves a
        // .png has to pass EncoderId::Png.
        return render::RenderSaveRequest(settings, request, screen, encoder);
    }

    CVOSettings settings;
    render::SaveRequest request;
};

TEST_F(RotateImage, ASaveRequestWritesThePlacedDayImageAndNothingElse) {
    RequestSave(72, 36, Home() + "/out.png");
    const render::RenderOutcome outcome = Save(render::EncoderId::Png);
    EXPECT_TRUE(outcome.written);
    const QImage out(Home() + "/out.png");
    ASSERT_EQ(out.size(), QSize(72, 36));
    // At 72 pixels for 360 degrees a column is 5 degrees wide: column 10 lies at -130, in the red
    // west, and column 60 at 120, in the blue east. Row 18 is the equator.
    EXPECT_EQ(out.pixel(10, 18), 0xFFFF0000u) << "the west is on the left";
    EXPECT_EQ(out.pixel(60, 18), 0xFF0000FFu);
    EXPECT_FALSE(QFileInfo::exists(CurrentImagePath()));

    const QStringList log = LogMessages();
    // Stops the test here if the log is short, because the indexed reads below would run past the
    // end of the list.
    ASSERT_GE(log.size(), 6);
    EXPECT_EQ(log[0], "***");
    EXPECT_EQ(log[1], "VOLOGIC_RotateImage Entered.");
    EXPECT_EQ(log[2], "CVOSettings Dump:");
    EXPECT_EQ(log[3], "m_nProg = 0");
    EXPECT_TRUE(log.contains("Vantrel Orbilune Version 2.22.0.3."));
    EXPECT_FALSE(log.contains("VOLOGIC_RotateImage Exited.")) << "a save request has no exit line";
}

TEST_F(RotateImage, ASaveRequestIsWrittenAsJpegUnlessToldOtherwise) {
    RequestSave(40, 20, Home() + "/out.jpg");
    ASSERT_TRUE(Save().written);
    // A JPEG stream opens with the bytes FF D8 and the FF of its next marker, so the content is
    // tested and not the file's extension.
    EXPECT_TRUE(ReadFile(Home() + "/out.jpg").startsWith("\xFF\xD8\xFF"));
}

TEST_F(RotateImage, ALiveRenderWritesTheCurrentImageAtTheScreenSize) {
    const render::RenderOutcome outcome = render::RotateImage(settings);
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.outputPath, CurrentImagePath());
    const QImage image(CurrentImagePath());
    const QScreen* screen = QGuiApplication::primaryScreen();
    // QScreen gives its geometry in device-independent pixels; multiplied by the pixel ratio it
    // becomes the real pixel size that the picture has to match.
    EXPECT_EQ(image.size(), screen->geometry().size() * screen->devicePixelRatio());
    EXPECT_EQ(image.depth(), 32);

    const QStringList log = LogMessages();
    const qsizetype path = log.indexOf("Current Image Path: " + CurrentImagePath() + ".");
    ASSERT_GE(path, 0);
    // value() gives an empty string past the end of the list, so a log that stops at the path line
    // fails this check without an out-of-range read.
    EXPECT_EQ(log.value(path + 1), "bmOut.Save Status is 0.");
    // Then the wallpaper step (with no display, the root window fails), then the exit line.
    const qsizetype wallpaper =
        log.indexOf(QRegularExpression("^X11 root window Failed: \\d+\\.$"), path);
    // indexOf gives -1 for a line that is not there. That is below the path's index, so a missing
    // line fails here in the same way as one in the wrong place.
    EXPECT_GT(wallpaper, path);
    EXPECT_GT(log.indexOf("VOLOGIC_RotateImage Exited.", path), wallpaper);
}

TEST_F(RotateImage, TheAlternativeOutputIsAJpegInTheWallpaperFolder) {
    settings.SetAltUpdate(1);
    const render::RenderOutcome outcome = render::RotateImage(settings);
    const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + "/backgrounds/Orbilune.jpg";
    EXPECT_EQ(outcome.outputPath, expected);
    EXPECT_TRUE(ReadFile(expected).startsWith("\xFF\xD8\xFF"));
    EXPECT_FALSE(QFileInfo::exists(CurrentImagePath()));
}

// Every file under the home but the diagnostic log, with its bytes.
std::map<QString, QByteArray> FilesOfTheHome() {
    std::map<QString, QByteArray> files;
    // QDir::Hidden brings in names that start with a dot, and QDir::System brings in special files
    // such as dangling links; without these flags a change there would go unnoticed.
    QDirIterator it(Home(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Lock files only take turns between processes; they hold nothing.
        if (path != LogPath() && !path.endsWith(QStringLiteral(".lock")))
            files[path] = ReadFile(path);
    }
    return files;
}

// The files made, changed or removed between two looks at the home.
QStringList ChangedFiles(const std::map<QString, QByteArray>& before,
                         const std::map<QString, QByteArray>& after) {
    // The first pass finds new and altered files, the second those that are gone. From {a:1, b:2}
    // to {b:3, c:4} the result is b, c, a: path order within each pass, but not across both.
    QStringList changed;
    for (const auto& [path, bytes] : after) {
        const auto was = before.find(path);
        if (was == before.end() || was->second != bytes)
            changed << path;
    }
    for (const auto& [path, bytes] : before) {
        if (!after.count(path))
            changed << path;
    }
    return changed;
}

// One way for a live render to go wrong: arrange spoils the prepared world, and the other fields
// say what the log and the outcome must then show.
struct FailureCase {
    const char* name;
    std::function<void(CVOSettings&)> arrange;
    QStringList expectedLines; // in this order, not necessarily next to each other; %CURRENT% is
                               // the current-image path of the case's home
    bool written;
};

TEST_F(RotateImage, FailuresAreLoggedAndLeaveTheFilesAsTheyWere) {
    // A function and not a stored string, because the variable has to be read after the case's own
    // home is in place.
    const auto data = [] { return qEnvironmentVariable("XDG_DATA_HOME"); };
    const FailureCase cases[] = {
        {"no day image",
         [](CVOSettings& s) { s.SetImg(QDir::homePath() + "/missing.jpg"); },
         {"VOLOGIC_RotateImage Entered.", "Failed to load the daytime image."},
         false},
        {"a broken day image",
         [](CVOSettings& s) {
             // The bytes open as a JPEG does but hold no picture behind the marker, so the file
             // exists and is readable and it is the decoding that fails.
             WriteFile(QDir::homePath() + "/broken.jpg", "\xFF\xD8\xFF\xE0 not really a JPEG");
             s.SetImg(QDir::homePath() + "/broken.jpg");
         },
         {"Failed to load the daytime image."},
         false},
        {"no night image",
         [](CVOSettings& s) {
             // PrepareWorld leaves the terminator off, so it is switched on here to bring the
             // night image into play. Its loss does not stop the render: the picture is still
             // written.
             s.SetTerminator(1);
             s.SetImg2(QDir::homePath() + "/missing.jpg");
         },
         {"Failed to load the nighttime image.", "bmOut.Save Status is 0.",
          "VOLOGIC_RotateImage Exited."},
         true},
        {"no data folder",
         [data](CVOSettings&) {
             // The folder has to go before a plain file can take its name. With that file in the
             // way, the folder cannot be created again.
             QDir(data()).removeRecursively();
             WriteFile(data(), "a file where the folder should be");
         },
         {"Failed to load CSIDL_LOCAL_APPDATA.", "Output path isn't OK!",
          "VOLOGIC_RotateImage Exited."},
         false},
        {"no wallpaper folder",
         [data](CVOSettings& s) {
             s.SetAltUpdate(1);
             WriteFile(data() + "/backgrounds", "a file where the folder should be");
         },
         {"Failed to load CSIDL_WINDOWS.", "Output path isn't OK!", "VOLOGIC_RotateImage Exited."},
         false},
        {"an unwritable current image",
         [](CVOSettings&) { QDir().mkpath(CurrentImagePath()); }, // a folder in its place
         {"Current Image Path: %CURRENT%.", "bmOut.Save Status is 7.",
          "VOLOGIC_RotateImage Exited."},
         false},
    };
    for (const FailureCase& c : cases) {
        // The new home has to be in place before PrepareWorld, which writes its maps there. The
        // case uses this home and its own settings, so nothing carries over from the case before.
        testsupport::TempHome home;
        CVOSettings s;
        PrepareWorld(s);
        c.arrange(s);
        // The pictures of an earlier render, wherever the case leaves room for them.
        for (const QString& earlier : {CurrentImagePath(), data() + "/backgrounds/Orbilune.jpg"}) {
            // mkpath fails where a plain file blocks the folder, and the isDir test skips a path
            // that is itself a folder. With no data folder, neither picture is planted; with an
            // unwritable current image, only the wallpaper one is.
            if (QDir().mkpath(QFileInfo(earlier).path()) && !QFileInfo(earlier).isDir())
                WriteFile(earlier, "an earlier picture");
        }
        const auto before = FilesOfTheHome();
        const render::RenderOutcome outcome = render::RotateImage(s);
        // With an earlier picture planted, an empty list proves more than that nothing new
        // appeared: a failed render has neither truncated nor deleted the old file. A successful
        // one may change the current image and nothing else.
        EXPECT_EQ(ChangedFiles(before, FilesOfTheHome()),
                  c.written ? QStringList{CurrentImagePath()} : QStringList())
            << c.name;
        EXPECT_EQ(outcome.written, c.written) << c.name;
        const QStringList log = LogMessages();
        qsizetype at = 0;
        // Taken by value because replace edits the string in place, and the case table has to stay
        // as it is.
        for (QString line : c.expectedLines) {
            at = log.indexOf(line.replace("%CURRENT%", CurrentImagePath()), at);
            EXPECT_GE(at, 0) << c.name << ": no line \"" << line.toStdString() << "\" in order";
            // A start index of -1 would count from the end of the list and search on from the last
            // line, so the loop stops at the first line not found.
            if (at < 0)
                break;
        }
        if (!c.written) {
            EXPECT_FALSE(outcome.failure.isEmpty()) << c.name;
        }
    }
}

TEST_F(RotateImage, ASizeThatCannotBeAllocatedWritesNothing) {
    // At 4 bytes a pixel, one bitmap of this size would need 100000 x 100000 x 4 = 40,000,000,000
    // bytes.
    RequestSave(100000, 100000, Home() + "/huge.jpg");
    const render::RenderOutcome outcome = Save();
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.failure, "Failed to create the working bitmaps of 100000 x 100000 pixels.");
    EXPECT_TRUE(LogMessages().contains(outcome.failure));
    EXPECT_FALSE(QFileInfo::exists(Home() + "/huge.jpg"));
}

TEST_F(RotateImage, TheNightSideIsDarkened) {
    settings.SetTerminator(1);
    // With no night transparency the black night map covers the day map completely, so the night
    // pixel below can be compared with pure black.
    settings.SetMaxNightTrans(0);
    RequestSave(360, 180, Home() + "/lit.png");
    ASSERT_TRUE(Save(render::EncoderId::Png).written);
    const QImage out(Home() + "/lit.png");
    // 21 December, 00:00 UTC: the Sun stands over the Pacific near 180 degrees.
    EXPECT_EQ(out.pixel(355, 90), 0xFF0000FFu) << "day near 180 east";
    // At one degree a pixel, column 180 and row 90 are longitude 0 on the equator, half a turn
    // away from the Sun.
    EXPECT_EQ(out.pixel(180, 90), 0xFF000000u) << "night at Greenwich";
}

TEST_F(RotateImage, BordersAreTintedAndAMissingZonesImageLeavesThemAlone) {
    settings.SetDrawBorders(1);
    // The borders image is white all over, so the tint reaches each pixel at full strength and
    // pixel (5, 5) turns from the map's red to pure green.
    settings.SetPathBorders(SolidMap("borders.png", 0xFFFFFFFF));
    settings.SetColorBorders(0x0000FF00); // green, as 0x00BBGGRR
    settings.SetDrawZones(1);
    settings.SetPathZones(Home() + "/missing.jpg");
    RequestSave(36, 18, Home() + "/layers.png");
    ASSERT_TRUE(Save(render::EncoderId::Png).written);
    EXPECT_EQ(QImage(Home() + "/layers.png").pixel(5, 5), 0xFF00FF00u);
    EXPECT_TRUE(LogMessages().contains("Failed to load the timezone image."));

    // The request is unchanged, so the second render overwrites the same file. Red at (5, 5) shows
    // that the day map comes through when the borders image cannot be loaded.
    settings.SetPathBorders(Home() + "/missing.jpg");
    settings.SetDrawZones(0);
    ASSERT_TRUE(Save(render::EncoderId::Png).written);
    EXPECT_EQ(QImage(Home() + "/layers.png").pixel(5, 5), 0xFFFF0000u);
    EXPECT_TRUE(LogMessages().contains("Failed to load the borders image."));
}

TEST_F(RotateImage, MemoryRunningShortOnAnyThreadEndsThatRenderAndSaysSo) {
    // The shipped maps, decoded in bands on every core, the night map beside the day map on a
    // thread of its own, then borders and time zones: each band's decoder opens its file on its
    // own thread. The Nth file opened throws std::bad_alloc, as Qt does when an allocation fails.
    const QString data = VO_SOURCE_DATA_DIR;
    settings.SetImg(data + "/Earth by day - ocean ice.jpg");
    settings.SetImg2(data + "/Earth by night - city lights.jpg");
    settings.SetTerminator(1);
    settings.SetDrawBorders(1);
    settings.SetPathBorders(data + "/Earth Borders.jpg");
    settings.SetDrawZones(1);
    settings.SetPathZones(data + "/Time Zones.jpg");
    int failed = 0;
    for (int at = 1; at <= 40; at += 3) {
        SCOPED_TRACE(at);
        // Atomic because decoder threads count at the same time; the increment gives each of them
        // a different number, so exactly one file opening reaches `at` and throws.
        std::atomic<int> opened = 0;
        platform::SetDataFileOpenObserver([&](const QString&) {
            if (++opened == at)
                throw std::bad_alloc();
        });
        const render::RenderOutcome outcome = render::RotateImage(settings);
        // The observer refers to `opened` and `at`, which end with this pass of the loop, so it
        // has to be removed before they do. It would also disturb the render after the loop.
        platform::SetDataFileOpenObserver({});
        // Fewer openings than `at` mean that the throw never happened. That render has to succeed,
        // and since larger values would not be reached either, the loop ends.
        if (opened < at) {
            EXPECT_TRUE(outcome.written) << "nothing failed: " << outcome.failure.toStdString();
            break;
        }
        ++failed;
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.failure, "Render given up: not enough memory.");
        EXPECT_TRUE(LogMessages().contains("Render given up: not enough memory."));
    }
    // Keeps the loop from passing by leaving at once: at least four renders have to fail, those at
    // openings 1, 4, 7 and 10.
    EXPECT_GT(failed, 3);
    // Nothing is left half-held: the next render is whole.
    const render::RenderOutcome again = render::RotateImage(settings);
    EXPECT_TRUE(again.written) << again.failure.toStdString();
    EXPECT_TRUE(again.leftOut.isEmpty()) << again.leftOut.join(' ').toStdString();
}

// The pixels of the label colour (pure green) in a picture.
int GreenPixels(const QImage& image) {
    // Each comparison adds 0 or 1. Low red is asked for as well as high green, so that white does
    // not count. A soft edge over the red map counts from about half cover: at 60 percent it is
    // green 153 and red 102.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGreen(image.pixel(x, y)) > 128 && qRed(image.pixel(x, y)) < 128;
    return count;
}

TEST_F(RotateImage, LabelsOfALivePictureGrowWithTheScreensPixelRatioAndASavedOneKeeps96Dpi) {
    WriteFile(Home() + "/places.csv", "Mid,10,-60\n");
    settings.SetDrawLocations(1);
    settings.SetPathLocations(Home() + "/places.csv");
    settings.SetColorLocations(0x0000FF00);
    settings.SetFontSizeLocations(12);
    // The screen stays at 400 x 200 and only the ratio changes, so a different count comes from
    // the label and not from a larger picture. The count is taken at once because the next live
    // render overwrites the file.
    const auto liveLabel = [&](qreal ratio) {
        const render::ScreenFacts screen{QSize(400, 200), false, ratio};
        EXPECT_TRUE(render::RotateImage(settings, screen).written);
        return GreenPixels(QImage(CurrentImagePath()));
    };
    const int single = liveLabel(1.0), doubled = liveLabel(2.0);
    EXPECT_GT(single, 20) << "the label is drawn";
    // Twice the size is four times the area; glyph outlines keep it from being exactly that.
    EXPECT_GT(doubled, 3 * single);
    EXPECT_LT(doubled, 5 * single);
    // A ratio that is not a number has to draw the label as a ratio of 1 does.
    EXPECT_EQ(liveLabel(std::numeric_limits<qreal>::quiet_NaN()), single);

    RequestSave(400, 200, Home() + "/saved.png");
    // The screen's size is left empty, as the picture's size comes from the request. The ratio of
    // 2 must have no effect: the count equals that of the live picture at ratio 1.
    ASSERT_TRUE(Save(render::EncoderId::Png, render::ScreenFacts{QSize(), false, 2.0}).written);
    EXPECT_EQ(GreenPixels(QImage(Home() + "/saved.png")), single);
}

// The hours of the time zones are those of the picture's moment, whatever the clock says.
TEST_F(RotateImage, ZoneHoursAreThoseOfThePicturesMoment) {
    settings.SetDrawZones(1);
    // The zones image is flat black, so it holds no lines that GreenPixels could take for the hour
    // labels.
    settings.SetPathZones(SolidMap("zones.png", 0xFF000000));
    settings.SetColorZones(0x0000FF00);
    const auto pictureAt = [&](int hour, int minute) {
        RequestSave(480, 240, Home() + "/zones-out.png");
        // Set after RequestSave, which puts the moment back to midnight.
        request.utc = {2006, 12, 4, 21, uint16_t(hour), uint16_t(minute), 0, 0};
        EXPECT_TRUE(Save(render::EncoderId::Png).written);
        return QImage(Home() + "/zones-out.png");
    };
    const QImage nine = pictureAt(21, 0);
    EXPECT_GT(GreenPixels(nine), 20) << "the hours are written";
    // The same moment drawn twice has to give the same picture; only then does the difference at
    // half past say something about the time.
    EXPECT_TRUE(pictureAt(21, 0) == nine);
    EXPECT_FALSE(pictureAt(21, 30) == nine) << "half past shows other hours than nine o'clock";
}

// The blended images in the data folder other than the live cache.
QStringList OwnBlends() {
    // The live cache, bm2xform.jpg, has no hyphen after the name and so does not match. A folder
    // that does not exist gives an empty list.
    return QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Vantrel Software/Orbilune")
        .entryList({"bm2xform-*"}, QDir::Files | QDir::Hidden);
}

TEST_F(RotateImage, ASeriesWithMonthlyImagesBlendsForEachImageAndLeavesTheLiveCacheAlone) {
    const QString program = Home() + "/program";
    QDir().mkpath(program + "/bm2");
    for (int month = 1; month <= 12; ++month) {
        QImage image(36, 18, QImage::Format_RGB32);
        // Each month has its own grey, from 20 in January to 240 in December, so the brightness of
        // a picture tells which month's image it was made from.
        image.fill(qRgb(20 * month, 20 * month, 20 * month));
        ASSERT_TRUE(
            image.save(QStringLiteral("%1/bm2/%2.jpg").arg(program).arg(month, 2, 10, QChar('0'))));
    }
    testsupport::ScopedProgramFolder folder(program);
    settings.SetAutoBM2(1);
    const QString cache =
        qEnvironmentVariable("XDG_DATA_HOME") + "/Vantrel Software/Orbilune/bm2xform.jpg";
    // A live blend of its own month: were a request to take it, its picture would be white.
    QImage white(36, 18, QImage::Format_RGB32);
    white.fill(0xFFFFFFFF);

    // The round without the cache has to come first, since the second round creates the file and
    // leaves it there.
    for (const bool cacheThere : {false, true}) {
        if (cacheThere) {
            QDir().mkpath(QFileInfo(cache).path());
            ASSERT_TRUE(white.save(cache, "jpeg"));
        }
        const QByteArray before = ReadFile(cache);
        const std::string state = cacheThere ? "with the live cache" : "without the live cache";
        for (int month : {1, 6}) {
            RequestSave(36, 18, Home() + QStringLiteral("/month%1.png").arg(month));
            request.utc.wMonth = static_cast<uint16_t>(month);
            request.utc.wDay = 1;
            ASSERT_TRUE(Save(render::EncoderId::Png).written) << state;
            EXPECT_EQ(OwnBlends(), QStringList()) << state << ", month " << month;
        }
        // The 1st of the month is mostly this month's image.
        EXPECT_NEAR(qRed(QImage(Home() + "/month1.png").pixel(18, 9)), 20, 3) << state;
        EXPECT_NEAR(qRed(QImage(Home() + "/month6.png").pixel(18, 9)), 120, 3) << state;

        // Requests that fail: the picture cannot be saved; the month cannot be blended (the
        // request then has no day image, whatever the live cache holds).
        RequestSave(36, 18, Home() + "/no/such/folder/out.png");
        EXPECT_FALSE(Save(render::EncoderId::Png).written) << state;
        // A blend made for the request has to be gone after a failed save too, not just after a
        // good one.
        EXPECT_EQ(OwnBlends(), QStringList()) << state;
        // One missing file serves two failures: March needs it as its own image, February as the
        // next month's. It is put back below so that the second round starts with twelve images.
        QFile::rename(program + "/bm2/03.jpg", program + "/bm2/03.away");
        for (const uint16_t month : {3, 2}) { // March's map is this month's, then next month's
            RequestSave(36, 18, Home() + "/march.png");
            request.utc.wMonth = month;
            EXPECT_EQ(Save(render::EncoderId::Png).failure, "Failed to load the daytime image.")
                << state << ", month " << month;
            EXPECT_FALSE(QFileInfo::exists(Home() + "/march.png")) << state;
        }
        QFile::rename(program + "/bm2/03.away", program + "/bm2/03.jpg");

        EXPECT_EQ(ReadFile(cache), before) << state;
        EXPECT_EQ(QFileInfo::exists(cache), cacheThere) << state;
    }
    const QStringList log = LogMessages();
    EXPECT_TRUE(log.contains("BM2 Transformed Image: " + program + "/bm2/01.jpg blended with " +
                             program + "/bm2/02.jpg at opacity 8."));
    EXPECT_TRUE(log.contains("VOLOGIC_GenerateBM2Transform: Failed to load this month (" + program +
                             "/bm2/03.jpg)."));
    EXPECT_TRUE(log.contains("VOLOGIC_GenerateBM2Transform: Failed to load next month (" + program +
                             "/bm2/03.jpg)."));
    EXPECT_FALSE(log.contains("BM2 Transformed Image Path: " + cache + "."));
}

// A vendor server with one all-white clouds picture and a geolocation service placing us in Paris.
class RotateImageOnline : public RotateImage {
protected:
    void SetUp() override {
        // The base has to run first: PrepareWorld switches the clouds off, and this fixture
        // switches them on again further down.
        RotateImage::SetUp();
        QImage white(2048, 1024, QImage::Format_RGB32);
        white.fill(0xFFFFFFFF);
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        white.save(&jpeg, "jpeg");
        server.ServeBody("/clouds.txt",
                         ("# one picture\n" + server.Url("/white.jpg") + "\n").toUtf8());
        server.ServeBody("/white.jpg", jpeg.data());
        server.ServeBody("/api/get.html?position=true", "Latitude: 48.85\nLongitude: 2.35\n");
        qputenv("VANTREL_ORBILUNE_VENDOR_URL", server.Base().toUtf8());
        qputenv("VANTREL_ORBILUNE_GEO_URL", server.Base().toUtf8());
        settings.SetDrawClouds(1);
        settings.SetColorClouds(0x0000FF00); // green
    }
    // Runs before the server member is destroyed, so the variables do not go on naming a server
    // that is no longer there.
    void TearDown() override {
        qunsetenv("VANTREL_ORBILUNE_VENDOR_URL");
        qunsetenv("VANTREL_ORBILUNE_GEO_URL");
    }
    testsupport::HttpTestServer server;
};

TEST_F(RotateImageOnline, CloudsAreFetchedAndTintedAndTheOwnPositionIsMarked) {
    settings.SetGeoLocate(1);
    settings.SetGeoName("Home");
    RequestSave(360, 180, Home() + "/online.png");
    ASSERT_TRUE(Save(render::EncoderId::Png).written);
    const QImage out(Home() + "/online.png");
    EXPECT_EQ(out.pixel(300, 150), 0xFF00FF00u)
        << "white clouds in the cloud colour, at full strength";
    const QPoint paris = render::MapPointToPixel(2.35f, 48.85f, -180.0f, 1.0f, 360, 180);
    // Paris is at about column 182 and row 41, in the blue half of the map and under green clouds,
    // so red there can only be the marker.
    EXPECT_EQ(out.pixel(paris), 0xFFFF0000u) << "the marker in the place colour";
    const QString clouds =
        qEnvironmentVariable("XDG_DATA_HOME") + "/Vantrel Software/Orbilune/clouds.jpg";
    EXPECT_TRUE(LogMessages().contains("Cloud Path: " + clouds + "."));
    EXPECT_EQ(QImage(clouds).size(), QSize(2048, 1024));
}

TEST_F(RotateImageOnline, WithoutTheNightImageThereAreNoClouds) {
    settings.SetTerminator(1);
    settings.SetImg2(Home() + "/missing.jpg");
    RequestSave(360, 180, Home() + "/online.png");
    ASSERT_TRUE(Save(render::EncoderId::Png).written);
    const QImage out(Home() + "/online.png");
    EXPECT_EQ(out.pixel(300, 150), 0xFF0000FFu) << "the day map, no clouds";
    const QStringList log = LogMessages();
    // The cloud path is logged before the night image fails, so the clouds are absent because of
    // the night image and not because they could not be fetched.
    const qsizetype cloudPath = log.indexOf(QRegularExpression("^Cloud Path: .*clouds\\.jpg\\.$"));
    EXPECT_GE(cloudPath, 0);
    EXPECT_GT(log.indexOf("Failed to load the nighttime image."), cloudPath);
}

TEST_F(RotateImageOnline, AnUnknownPositionDrawsNoMarker) {
    // Replaces the Paris answer that SetUp put at the same address; this pair of coordinates has
    // to count as no position.
    server.ServeBody("/api/get.html?position=true", "Latitude: 51.5\nLongitude: 0.0\n");
    testsupport::ScopedEnv utc("TZ", QByteArray("UTC")); // a time zone without a place, too
    settings.SetGeoLocate(1);
    settings.SetDrawClouds(0);
    RequestSave(360, 180, Home() + "/online.png");
    ASSERT_TRUE(Save(render::EncoderId::Png).written);
    const QImage out(Home() + "/online.png");
    // Longitude 0 falls on column 180, the first of the blue half, so plain blue shows that no
    // marker was drawn there.
    const QPoint london = render::MapPointToPixel(0.0f, 51.5f, -180.0f, 1.0f, 360, 180);
    EXPECT_EQ(out.pixel(london), 0xFF0000FFu);
}

} // namespace
