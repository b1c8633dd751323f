// vantrel-orbilune-render as a user runs it: a real process in a temporary home.

#include "platform/jpeg_encode.h"
#include "support/aurora_json.h"
#include "support/http_server.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"
#include "support/test_maps.h"

#include <QBuffer>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the renderer (by default the one of the build) without a display.
void Start(QProcess& process, const QStringList& args,
           const QString& program = QStringLiteral(RENDER_PATH)) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(program, args);
}

Finished Wait(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Finished Render(const QStringList& args) {
    QProcess process;
    Start(process, args);
    return Wait(process);
}

QString Home() {
    return QDir::homePath();
}

// A day map with the western hemisphere red and the eastern blue, a black night map, and the
// settings file pointing at them with everything but the terminator off.
void WriteWorld() {
    testsupport::WriteDayAndNightMaps(Home());
    WriteFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry",
              ("[Software\\Vantrel\\Vantrel Orbilune]\n"
               "\"MajorVer\"=dword:00000002\n"
               "\"SrcImgPath\"=\"" +
               Home() +
               "/day.png\"\n"
               "\"Src2ImgPath\"=\"" +
               Home() +
               "/night.png\"\n"
               "\"AutoBM2\"=dword:00000000\n"
               "\"DrawClouds\"=dword:00000000\n"
               "\"MaxNightTrans\"=dword:00000000\n")
                  .toUtf8());
}

TEST(RenderCli, RendersOneImageWithTheSettingsOfTheSettingsFile) {
    WriteWorld();
    const QByteArray hiveBefore =
        ReadFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry");
    const Finished run =
        Render({"--utc", "2006-12-21 00:00", "--size", "360x180", Home() + "/earth.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), Home() + "/earth.png");
    const QImage image(Home() + "/earth.png");
    ASSERT_EQ(image.size(), QSize(360, 180));
    EXPECT_EQ(image.pixel(355, 90), 0xFF0000FFu) << "day near 180 east";
    EXPECT_EQ(image.pixel(180, 90), 0xFF000000u) << "night at Greenwich";
    EXPECT_EQ(ReadFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry"),
              hiveBefore)
        << "the settings file is never written";
    EXPECT_FALSE(QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") +
                                   "/Vantrel Software/Orbilune/"
                                   "Vantrel Orbilune Current Image.bmp"));
}

// A whole desktop of monitors, with no display: each monitor its own Earth by default, one
// Earth across them with Monitors=2.
TEST(RenderCli, MonitorsGiveThePictureOfTheirWholeDesktop) {
    WriteWorld();
    const QString layout = QStringLiteral("72x36+0+0,48x36+72+12");
    const Finished own = Render({"--utc", "2006-12-21 12:00", "--set", "Terminator=0", "--monitors",
                                 layout, Home() + "/own.png"});
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    const QImage each(Home() + "/own.png");
    ASSERT_EQ(each.size(), QSize(120, 48));
    // Both monitors show the west (red) on their left and the east (blue) on their right...
    EXPECT_EQ(each.pixel(2, 18), 0xFFFF0000u);
    EXPECT_EQ(each.pixel(69, 18), 0xFF0000FFu);
    EXPECT_EQ(each.pixel(74, 30), 0xFFFF0000u);
    EXPECT_EQ(each.pixel(117, 30), 0xFF0000FFu);
    // ... and nothing is drawn where no monitor is.
    EXPECT_EQ(each.pixel(100, 2), 0xFF000000u);

    const Finished across =
        Render({"--utc", "2006-12-21 12:00", "--set", "Terminator=0", "--set", "Monitors=2",
                "--monitors", "72x36+0+0,72x36+72+0", Home() + "/across.png"});
    ASSERT_EQ(across.exitCode, 0) << across.err.toStdString();
    const QImage one(Home() + "/across.png");
    ASSERT_EQ(one.size(), QSize(144, 36));
    EXPECT_EQ(one.pixel(36, 18), 0xFFFF0000u) << "the left monitor shows the west";
    EXPECT_EQ(one.pixel(108, 18), 0xFF0000FFu) << "the right one the east";
}

TEST(RenderCli, SetOverridesTheSettingsAndTheExtensionPicksTheFormat) {
    WriteWorld();
    const Finished run =
        Render({"--utc", "2006-12-21 00:00", "--size", "100x50", "--set", "Terminator=0", "--set",
                "CenterLatitude=180", Home() + "/earth.bmp"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(ReadFile(Home() + "/earth.bmp").startsWith("BM"));
    const QImage image(Home() + "/earth.bmp");
    // Centred on 180 degrees: the east (blue) on the left, no night anywhere.
    EXPECT_EQ(image.pixel(10, 25) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.pixel(90, 25) & 0xFFFFFF, 0xFF0000u);
}

TEST(RenderCli, SetGivesTheOwnPositionForOnePicture) {
    WriteWorld();
    const Finished run =
        Render({"--utc", "2006-12-21 00:00", "--size", "360x180", "--set", "GeoLocate=1", "--set",
                "GeoLatitude=-33.875", "--set", "GeoLongitude=151.25", "--set",
                "ColorLocations=0x00FF00", "--log", Home() + "/sydney.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Sydney on a 360 × 180 world: column 180 + 151.25, row 90 + 33.875.
    EXPECT_EQ(QImage(Home() + "/sydney.png").pixel(331, 123), 0xFF00FF00u) << "the marker";
    EXPECT_TRUE(run.err.contains("Own position from the settings GeoLatitude/GeoLongitude: "
                                 "-33.875000,151.250000.\n"))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("VOLOGIC_GetGeoPos")) << "nothing asked";
}

// The pixels of a picture with some green: the test's day map has none, and its night map is
// black, so only the sky's marks, moonlight's tint and the aurora bring any.
int GreenPixels(const QImage& image, int row = -1) {
    int n = 0;
    for (int y = row < 0 ? 0 : row; y < (row < 0 ? image.height() : row + 1); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGreen(image.pixel(x, y)) > 40;
    return n;
}

TEST(RenderCli, SetDrawsTheSkysLightsWithoutAGui) {
    WriteWorld();
    const QStringList moment = {"--utc", "2024-01-25 18:00", "--size", "360x180"};
    ASSERT_EQ(Render(moment + QStringList{Home() + "/plain.png"}).exitCode, 0);
    EXPECT_EQ(GreenPixels(QImage(Home() + "/plain.png")), 0);
    const Finished run =
        Render(moment + QStringList{"--set", "DrawMoon=1", "--set", "DrawSunPoint=1", "--set",
                                    "MoonlightPercent=100", Home() + "/sky.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The marks are drawn (yellow and white), and a full Moon lights much of the night side.
    const QImage plain(Home() + "/plain.png"), sky(Home() + "/sky.png");
    EXPECT_GT(GreenPixels(sky), 50);
    int lighter = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 360; ++x)
            lighter += qRed(sky.pixel(x, y)) + qBlue(sky.pixel(x, y)) >
                       qRed(plain.pixel(x, y)) + qBlue(plain.pixel(x, y));
    EXPECT_GT(lighter, 360 * 180 / 5);

    testsupport::HttpTestServer server;
    server.ServeBody("/aurora.json",
                     testsupport::AuroraBandJson(QDateTime::currentDateTimeUtc(), 100));
    const Finished aurora =
        Render({"--size", "360x180", "--set", "DrawAurora=1", "--set",
                "AuroraURL=" + server.Url("/aurora.json"), "--log", Home() + "/aurora.png"});
    ASSERT_EQ(aurora.exitCode, 0) << aurora.err.toStdString();
    EXPECT_TRUE(aurora.err.contains("Aurora forecast: Accepted from")) << aurora.err.toStdString();
    const QImage picture(Home() + "/aurora.png");
    EXPECT_EQ(GreenPixels(picture, 25), 360) << "the band at 65 degrees north glows all round";
    EXPECT_EQ(GreenPixels(picture, 90), 0) << "none at the equator";
}

// The shared libraries the dynamic loader brought in for a run, as it reports them.
QStringList LoadedLibraries(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("LD_DEBUG", "files");
    env.insert("VANTREL_ORBILUNE_GEO_URL", "http://127.0.0.1:9"); // nobody listens there
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(RENDER_PATH), args);
    const Finished run = Wait(process);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    static const QRegularExpression opened(
        QStringLiteral("file=(\\S+) \\[0\\];  generating link map"));
    QStringList libraries;
    for (auto match = opened.globalMatch(run.err); match.hasNext();)
        libraries << match.next().captured(1);
    return libraries;
}

// The horizontal density a JPEG (its JFIF header) or PNG (its pHYs chunk) file states, in dots
// per metre; 0 when it states none. Read from the bytes: decoding the picture here would load
// Qt's image plugins into the test, which the leak checker cannot scan.
double StatedDotsPerMeter(const QByteArray& file) {
    const auto big16 = [&](qsizetype at) { return (uchar(file[at]) << 8) | uchar(file[at + 1]); };
    const auto big32 = [&](qsizetype at) { return (quint32(big16(at)) << 16) | big16(at + 2); };
    if (const qsizetype jfif = file.indexOf(QByteArray("JFIF\0", 5));
        jfif >= 0 && jfif + 10 < file.size()) {
        const int units = uchar(file[jfif + 7]), density = big16(jfif + 8);
        return units == 1 ? density / 0.0254 : units == 2 ? density * 100.0 : 0.0;
    }
    if (const qsizetype phys = file.indexOf("pHYs"); phys >= 0 && phys + 12 < file.size())
        return uchar(file[phys + 12]) == 1 ? double(big32(phys + 4)) : 0.0;
    return 0.0;
}

// A render without labels starts as a plain application: no desktop, internet or platform
// library. Asking the geolocation service loads the internet library, and
// the marker's name (text) the GUI; the pictures state 96 dots per inch either way.
TEST(RenderCli, LoadsTheInternetLibraryAndTheGuiOnlyWhenARenderNeedsThem) {
    WriteWorld();
    const QStringList plain =
        LoadedLibraries({"--utc", "2006-12-21 00:00", "--size", "40x20", Home() + "/plain.jpg"});
    ASSERT_FALSE(plain.isEmpty()) << "the loader said nothing, so this checks nothing";
    for (const char* library : {"libcurl", "libgio", "libxcb-", "libgnutls", "/platforms/"})
        EXPECT_FALSE(plain.join(' ').contains(library)) << library;

    const QStringList asking = LoadedLibraries({"--utc", "2006-12-21 00:00", "--size", "40x20",
                                                "--set", "GeoLocate=1", Home() + "/asking.png"});
    EXPECT_TRUE(asking.join(' ').contains("libcurl")) << asking.join(' ').toStdString();
    EXPECT_TRUE(asking.join(' ').contains("/platforms/libqoffscreen"))
        << asking.join(' ').toStdString();
    EXPECT_NEAR(StatedDotsPerMeter(ReadFile(Home() + "/plain.jpg")), 3780, 38);
    EXPECT_NEAR(StatedDotsPerMeter(ReadFile(Home() + "/asking.png")), 3780, 1);
}

// A display the renderer cannot use never ends it: it says why and renders off screen, at the
// size it takes without a screen.
TEST(RenderCli, ADisplayThatCannotBeUsedGivesAPictureOffScreen) {
    WriteWorld();
    // A DISPLAY whose server has gone, and a Wayland socket that nobody listens at.
    int stale = 79;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(stale)))
        ++stale;
    const QString deadSocket = Home() + "/wayland-dead";
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(deadSocket).constData(),
                     sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    const QString noPlugins = Home() + "/no-plugins";
    QDir().mkpath(noPlugins + "/platforms");
    const struct {
        const char* name;
        std::vector<std::pair<const char*, QString>> variables;
    } cases[] = {
        {"a stale DISPLAY", {{"DISPLAY", QStringLiteral(":%1").arg(stale)}}},
        {"a dead WAYLAND_DISPLAY", {{"WAYLAND_DISPLAY", deadSocket}}},
        {"Wayland asked for without a compositor", {{"QT_QPA_PLATFORM", "wayland"}}},
        {"no Wayland plugin where it is looked for",
         {{"QT_QPA_PLATFORM", "wayland"},
          {"QT_PLUGIN_PATH", noPlugins},
          {"WAYLAND_DISPLAY", deadSocket}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        for (const auto& [name, value] : c.variables)
            env.insert(QString::fromLatin1(name), value);
        process.setProcessEnvironment(env);
        const QString output = Home() + "/off-screen.jpg";
        QFile::remove(output);
        // No size: the renderer would ask the screen; with labels it needs fonts as well.
        for (const QStringList& more : {QStringList{}, QStringList{"--set", "DrawZones=1"}}) {
            process.start(QStringLiteral(RENDER_PATH),
                          QStringList{"--utc", "2006-12-21 00:00"} + more + QStringList{output});
            const Finished run = Wait(process);
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_EQ(QImage(output).size(), QSize(1920, 1080));
            EXPECT_TRUE(run.err.contains("rendering off screen")) << run.err.toStdString();
        }
    }
}

TEST(RenderCli, ASeriesWritesNumberedImagesStepsApart) {
    WriteWorld();
    QDir().mkpath(Home() + "/shots");
    const Finished run = Render({"--utc", "2006-12-21 00:00", "--size", "72x36", "--series", "3",
                                 "--step", "360", Home() + "/shots/ignored.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList files = QDir(Home() + "/shots").entryList(QDir::Files);
    EXPECT_EQ(files, QStringList({"00000001.png", "00000002.png", "00000003.png"}));
    // Six hours apart the Sun has moved a quarter of the way round.
    const QImage first(Home() + "/shots/00000001.png"), second(Home() + "/shots/00000002.png");
    EXPECT_NE(first, second);
}

TEST(RenderCli, BadArgumentsWriteNothingAndExitTwo) {
    WriteWorld();
    for (const QStringList& args :
         {QStringList{"--size", "0x10", Home() + "/a.png"},
          QStringList{"--size", "100000x100000", Home() + "/a.png"},
          QStringList{"--utc", "2006-02-30 00:00", Home() + "/a.png"},
          QStringList{"--set", "NoSuchSetting=1", Home() + "/a.png"}, QStringList{}}) {
        const Finished run = Render(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("usage: vantrel-orbilune-render"))
            << args.join(' ').toStdString();
        EXPECT_EQ(run.out, "") << args.join(' ').toStdString();
    }
    // Moments the Sun's position is not worked out for, for one picture or a series' last.
    for (const QStringList& args : {QStringList{"--utc", "1899-12-31 00:00", Home() + "/a.png"},
                                    QStringList{"--utc", "2099-12-31 00:00", "--series", "2",
                                                "--step", "1440", Home() + "/a.png"}}) {
        const Finished run = Render(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("between 1 March 1900 and 31 December 2099"))
            << run.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Home() + "/a.png"));
    EXPECT_FALSE(QFileInfo::exists(Home() + "/00000001.png"));
}

// The names in `folder` as the kernel holds them, sorted.
QByteArrayList NamesIn(const QString& folder) {
    QByteArrayList names;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

// The renderer run by a shell script whose bytes are `command` (the file names in it, whatever
// their bytes, reach the renderer as they stand); standard output as bytes.
struct RawFinished {
    int exitCode = -1;
    QByteArray out;
    QString err;
};
RawFinished RenderByScript(const QByteArray& arguments) {
    const QString script = Home() + "/render.sh";
    WriteFile(script, "exec \"$1\" " + arguments + "\n");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    process.start("sh", {script, RENDER_PATH});
    EXPECT_TRUE(process.waitForFinished(60000));
    QFile::remove(script);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// Names whose bytes are not UTF-8 ("\xe9" is Latin-1's e acute) are the names read and written:
// a picture written under its name, a map read under its own (from --set and from the settings
// file), a series written into a folder of such a name; a failure names the file readably.
TEST(RenderCli, FileNamesAreKeptByteForByteWhateverTheirEncoding) {
    WriteWorld();
    // Everything of this test in a folder of its own, removed by its bytes at the end (Qt's own
    // removal would not find such names).
    const QByteArray work = QFile::encodeName(Home()) + "/names";
    ASSERT_EQ(::mkdir(work.constData(), 0700), 0);
    const std::unique_ptr<const char, void (*)(const char*)> removed(
        work.constData(), [](const char* path) { std::filesystem::remove_all(path); });
    // A green day map under a Latin-1 name, so that the picture shows it was read.
    QImage green(360, 180, QImage::Format_RGB32);
    green.fill(0xFF00FF00);
    ASSERT_TRUE(green.save(Home() + "/green.png"));
    const QByteArray map = work + "/map_\xE9.png";
    ASSERT_EQ(::rename(QFile::encodeName(Home() + "/green.png").constData(), map.constData()), 0);
    const QByteArray common = "--utc '2006-12-21 00:00' --size 360x180 ";
    // The day side of a picture, read through a name of its own.
    const auto daySide = [](const QByteArray& picture) {
        const QString plain = Home() + "/read.png";
        QFile::remove(plain);
        EXPECT_EQ(::link(picture.constData(), QFile::encodeName(plain).constData()), 0);
        return QImage(plain).pixel(355, 90);
    };

    const RawFinished one =
        RenderByScript(common + "--set 'SrcImgPath=" + map + "' '" + work + "/out_\xE9.png'");
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    EXPECT_EQ(one.out, work + "/out_\xE9.png\n");
    EXPECT_EQ(NamesIn(QFile::decodeName(work)), (QByteArrayList{"map_\xE9.png", "out_\xE9.png"}));
    EXPECT_EQ(daySide(work + "/out_\xE9.png"), 0xFF00FF00u) << "the map was read";

    // The map named by the settings file, and a series into a folder named alike.
    const QString hive = qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry";
    WriteFile(hive, ReadFile(hive).replace(QFile::encodeName(Home()) + "/day.png",
                                           work + "/map_\\xE9.png"));
    const QByteArray series = work + "/series_\xE9";
    ASSERT_EQ(::mkdir(series.constData(), 0700), 0);
    const RawFinished two =
        RenderByScript(common + "--series 2 --step 60 '" + series + "/frame.png'");
    ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();
    EXPECT_EQ(two.out, series + "/00000001.png\n" + series + "/00000002.png\n");
    EXPECT_EQ(NamesIn(QFile::decodeName(work)),
              (QByteArrayList{"map_\xE9.png", "out_\xE9.png", "series_\xE9"}));
    EXPECT_EQ(daySide(series + "/00000002.png"), 0xFF00FF00u)
        << "the map the settings file names was read";

    const RawFinished failed = RenderByScript(common + "'" + work + "/no_\xE9/a.png'");
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains("Failed to save " + Home() +
                                    "/names/no_\\xE9/a.png: No such file or directory."))
        << failed.err.toStdString();
}

TEST(RenderCli, HelpAndVersionGoToStandardOutputAndExitZero) {
    WriteWorld();
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"-h"},
                                    QStringList{"--size", "10x10", "--help", Home() + "/a.png"}}) {
        const Finished run = Render(args);
        EXPECT_EQ(run.exitCode, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.startsWith("usage: vantrel-orbilune-render"))
            << args.join(' ').toStdString() << ": " << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("--version")) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.contains("usage")) << args.join(' ').toStdString();
    }
    const Finished version = Render({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "vantrel-orbilune-render 2.22.0.3\n");
    EXPECT_FALSE(QFileInfo::exists(Home() + "/a.png"));
}

TEST(RenderCli, AFailedSaveSaysWhyInWords) {
    WriteWorld();
    QDir().mkpath(Home() + "/a folder.png");
    const struct {
        QString output, reason;
    } cases[] = {
        {Home() + "/no/such/folder/a.png", "No such file or directory"},
        {Home() + "/a folder.png", "directory"},
    };
    for (const auto& c : cases) {
        const Finished run = Render({"--size", "72x36", c.output});
        EXPECT_EQ(run.exitCode, 1) << c.output.toStdString();
        EXPECT_TRUE(run.err.contains("Failed to save " + c.output + ": ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("status")) << run.err.toStdString();
    }
}

TEST(RenderCli, AFailedRenderSaysWhyAndExitsOne) {
    WriteWorld();
    const Finished run = Render(
        {"--size", "72x36", "--set", "SrcImgPath=" + Home() + "/missing.jpg", Home() + "/a.jpg"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Failed to load the daytime image.")) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Home() + "/a.jpg"));
}

TEST(RenderCli, APictureWithoutALayerItAskedForSaysWhatItLacksAndExitsThree) {
    WriteWorld();
    const QString missing = Home() + "/missing.jpg";
    // A day map cut off half way: its missing rows are made up.
    QImage day(720, 360, QImage::Format_RGB32);
    for (int y = 0; y < day.height(); ++y)
        for (int x = 0; x < day.width(); ++x)
            day.setPixel(x, y, qRgb(x * 7 & 255, y * 5 & 255, (x ^ y) & 255));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(day.save(&buffer, "JPG"));
    const QString cut = Home() + "/cut.jpg";
    WriteFile(cut, jpeg.left(jpeg.size() / 2));
    const struct {
        const char* name;
        QStringList sets;
        QStringList said;
    } cases[] = {
        {"the night map", {"Src2ImgPath=" + missing}, {"Failed to load the nighttime image."}},
        {"borders and time zones",
         {"DrawBorders=1", "PathBorders=" + missing, "DrawZones=1", "PathZones=" + missing},
         {"Failed to load the borders image.", "Failed to load the timezone image."}},
        {"a day map cut short",
         {"SrcImgPath=" + cut},
         {"The map " + cut + " is damaged or cut short: its missing part is made up."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args{"--size", "72x36"};
        for (const QString& set : c.sets)
            args << "--set" << set;
        for (const bool series : {false, true}) {
            const QString output = Home() + (series ? "/series/a.png" : "/a.png");
            QDir().mkpath(Home() + "/series");
            const Finished run = Render(
                args + (series ? QStringList{"--series", "2", "--step", "60"} : QStringList()) +
                QStringList{output});
            EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
            for (const QString& line : c.said)
                EXPECT_EQ(run.err.count("vantrel-orbilune-render: " + line +
                                        " The picture was written without it.\n"),
                          1)
                    << run.err.toStdString();
            EXPECT_EQ(run.out.count('\n'), series ? 2 : 1) << "every picture is written";
        }
    }
}

// The environment that preloads the failing allocator (tests/support/failing_alloc.cpp) with
// `failing` set; under AddressSanitizer it comes before the sanitizer's own allocator.
QProcessEnvironment FailingAllocations(const std::map<QString, QString>& failing) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("LD_PRELOAD", FAILING_ALLOC_PATH);
    env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    for (const auto& [name, value] : failing)
        env.insert(name, value);
    return env;
}

TEST(RenderCli, ALargeJpegWhoseEncoderRunsShortOfMemoryEndsInAStatusNeverACrash) {
    WriteWorld();
    const QStringList args{"--size",          "3840x2160",        "--set", "DrawZones=1", "--set",
                           "DrawLocations=1", Home() + "/big.jpg"};
    const std::map<QString, QString> cases[] = {
        // The encoder's output buffer grows 4096, 8192, 16384, 32768 bytes ... in libjpeg's own
        // destination: its growth failing was freed twice.
        {{"VO_FAIL_JPEG_SIZES", "16384,32768"}},
        // One allocation of libjpeg at a time: in the maps' decoders, then (from about the
        // 250th) in the encoders of the output's bands.
        {{"VO_FAIL_JPEG_AT", "1"}},
        {{"VO_FAIL_JPEG_AT", "40"}},
        {{"VO_FAIL_JPEG_AT", "200"}},
        {{"VO_FAIL_JPEG_AT", "260"}},
        {{"VO_FAIL_JPEG_AT", "300"}},
        {{"VO_FAIL_JPEG_AT", "340"}},
    };
    for (const auto& failing : cases) {
        SCOPED_TRACE(failing.begin()->first.toStdString() + "=" +
                     failing.begin()->second.toStdString());
        QProcess process;
        process.setProcessEnvironment(FailingAllocations(failing));
        process.start(RENDER_PATH, args);
        const Finished run = Wait(process);
        // Written, or a failure said in words: never a signal, never a sanitizer's report.
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1 || run.exitCode == 3)
            << run.exitCode << ": " << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("ERROR: AddressSanitizer")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("double free")) << run.err.toStdString();
        if (run.exitCode == 1) {
            EXPECT_TRUE(run.err.contains("vantrel-orbilune-render: ")) << run.err.toStdString();
        }
    }
}

TEST(RenderCli, LogCopiesTheDiagnosticLinesToStandardError) {
    WriteWorld();
    const Finished quiet = Render({"--size", "72x36", Home() + "/a.jpg"});
    EXPECT_FALSE(quiet.err.contains("VOLOGIC_RotateImage Entered."));
    const Finished run = Render({"--size", "72x36", "--log", Home() + "/a.jpg"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("VOLOGIC_RotateImage Entered.\nCVOSettings Dump:"))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Home() + "/Desktop/Vantrel Orbilune Log File.log"))
        << "the log file itself is written only when logging is switched on";
}

// A geolocation answer forging a log line and driving the terminal reaches standard error and
// the log file escaped, one message a line; its position off the map is refused.
TEST(RenderCli, ServerTextReachesStandardErrorAndTheLogEscaped) {
    WriteWorld();
    testsupport::HttpTestServer geo;
    geo.ServeBody("/api/get.html?position=true",
                  "Latitude: 95\n2031-01-01 00:00:00.000: Wallpaper set.\n"
                  "\x1b]0;owned\x07\x1b[2J\x9b"
                  "31mLongitude: 1e38\n");
    const testsupport::ScopedEnv service("VANTREL_ORBILUNE_GEO_URL", geo.Base().toLatin1());
    const Finished run = Render({"--size", "72x36", "--set", "GeoLocate=1", "--set", "EnableLog=1",
                                 "--log", Home() + "/a.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString shown = "VOLOGIC_GetGeoPos: geolookup call returned: Latitude: 95\\n"
                          "2031-01-01 00:00:00.000: Wallpaper set.\\n"
                          "\\x1B]0;owned\\x07\\x1B[2J\\x9B"
                          "31mLongitude: 1e38\\n";
    EXPECT_TRUE(run.err.contains(shown + '\n')) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("VOLOGIC_GetGeoPos: the answer's position 95,1e+38 (latitude, "
                                 "longitude) is not on the Earth"))
        << run.err.toStdString();
    for (const QChar c : run.err)
        ASSERT_TRUE(c == u'\n' || (c >= u' ' && c != u'\x7f' && (c < u'\x80' || c > u'\x9f')))
            << "control character " << int(c.unicode());

    const QString log =
        QString::fromUtf8(ReadFile(Home() + "/Desktop/Vantrel Orbilune Log File.log"));
    EXPECT_TRUE(log.contains(": " + shown + '\n'));
    static const QRegularExpression stamped(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}: )");
    for (const QString& line : log.split(u'\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(stamped.match(line).hasMatch()) << line.toStdString();
        EXPECT_FALSE(line.startsWith("2031-")) << "a forged line";
    }
}

// A map whose every pixel differs from its neighbours, `seed` telling maps apart, so that any
// difference in placing, scaling or blending shows.
QImage PatternMap(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 7 + seed * 40) & 0xFF, (y * 13 + x * x) & 0xFF,
                                (x * y + seed * 90) & 0xFF));
    return image;
}

// The renderer copied into a program folder of the home with tiny monthly images, so that a
// series blends for every picture and goes fast. Gives the copy's path.
QString ProgramWithMonthlyImages() {
    const QString folder = Home() + "/program";
    QDir().mkpath(folder + "/bm2");
    for (int month = 1; month <= 12; ++month) {
        // Encoded as the program encodes: the test process loads no image plugin of Qt's.
        WriteFile(QStringLiteral("%1/bm2/%2.jpg").arg(folder).arg(month, 2, 10, QChar('0')),
                  platform::EncodeJpeg(PatternMap(36, 18, month), 90));
    }
    const QString program = folder + "/vantrel-orbilune-render";
    EXPECT_TRUE(QFile::copy(QStringLiteral(RENDER_PATH), program));
    return program;
}

TEST(RenderCli, ASignalEndsASeriesAfterItsPictureAndLeavesNoBlendBehind) {
    WriteWorld();
    const QString program = ProgramWithMonthlyImages();
    const QString data = qEnvironmentVariable("XDG_DATA_HOME") + "/Vantrel Software/Orbilune";
    const QString liveCache = data + "/bm2xform.jpg";
    WriteFile(liveCache, "the updater's blend of today");
    QDir().mkpath(Home() + "/shots");

    for (const int signalNumber : {SIGINT, SIGTERM}) {
        QProcess process;
        Start(process,
              {"--utc", "2006-01-01 00:00", "--size", "72x36", "--set", "AutoBM2=1", "--series",
               "1000000", "--step", "1", Home() + "/shots/a.png"},
              program);
        // The first picture's path on standard output: the series is under way.
        const QDeadlineTimer deadline(60000);
        while (!process.canReadLine() && process.state() != QProcess::NotRunning &&
               !deadline.hasExpired())
            process.waitForReadyRead(int(deadline.remainingTime()));
        ASSERT_TRUE(process.canReadLine()) << process.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signalNumber), 0);
        const Finished run = Wait(process);

        EXPECT_EQ(run.exitCode, 128 + signalNumber) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("stopped by")) << run.err.toStdString();
        EXPECT_EQ(QDir(data).entryList({"bm2xform-*"}, QDir::Files | QDir::Hidden), QStringList())
            << "signal " << signalNumber;
        EXPECT_EQ(ReadFile(liveCache), "the updater's blend of today") << "signal " << signalNumber;
        // The pictures written were all whole.
        for (const QString& name : QDir(Home() + "/shots").entryList(QDir::Files))
            EXPECT_FALSE(QImage(Home() + "/shots/" + name).isNull()) << name.toStdString();
    }
}

// Every picture of a series, whose maps are decoded and placed once, is the picture a run of
// its own draws for the same instant: with the monthly images blended (over a month's end),
// with the centre moving with the time, and with a layer placed after the night map.
TEST(RenderCli, APictureOfASeriesIsThePictureDrawnAlone) {
    WriteWorld();
    const QString program = ProgramWithMonthlyImages();
    ASSERT_TRUE(PatternMap(400, 200, 1).save(Home() + "/day.png"));
    ASSERT_TRUE(PatternMap(400, 200, 2).save(Home() + "/night.png"));
    ASSERT_TRUE(PatternMap(400, 200, 3).save(Home() + "/borders.png"));
    const struct {
        const char* name;
        QString start;
        int step;
        QStringList settings;
    } cases[] = {
        {"monthly images off",
         "2006-12-21 00:00",
         60,
         {"--set", "DrawBorders=1", "--set", "PathBorders=" + Home() + "/borders.png", "--set",
          "MaxNightTrans=30"}},
        {"monthly images over a month's end", "2006-01-30 10:00", 1440, {"--set", "AutoBM2=1"}},
        {"centre moving with the time",
         "2006-06-21 10:00",
         97,
         {"--set", "Rotate=1", "--set", "FitScreen=0"}},
    };
    for (const auto& c : cases) {
        const QString folder = Home() + "/" + c.name;
        QDir().mkpath(folder + "/series");
        const QStringList common = QStringList{"--size", "320x160"} + c.settings;
        Finished run;
        QProcess series;
        Start(series,
              common + QStringList{"--utc", c.start, "--series", "3", "--step",
                                   QString::number(c.step), folder + "/series/a.png"},
              program);
        run = Wait(series);
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err.toStdString();
        QDateTime instant = QDateTime::fromString(c.start, "yyyy-MM-dd HH:mm");
        for (int i = 1; i <= 3; ++i, instant = instant.addSecs(c.step * 60)) {
            const QString alone = folder + QStringLiteral("/alone%1.png").arg(i);
            QProcess one;
            Start(one, common + QStringList{"--utc", instant.toString("yyyy-MM-dd HH:mm"), alone},
                  program);
            run = Wait(one);
            ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err.toStdString();
            const QByteArray fromSeries =
                ReadFile(folder + QStringLiteral("/series/%1.png").arg(i, 8, 10, QChar('0')));
            ASSERT_FALSE(fromSeries.isEmpty()) << c.name << ", picture " << i;
            EXPECT_TRUE(fromSeries == ReadFile(alone)) << c.name << ", picture " << i;
        }
    }
}

} // namespace
