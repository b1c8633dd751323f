// vantrel-orbilune-screensaver as a screen-saver host runs it: the real program on Xvfb,
// drawing into an X window the test makes, in a temporary home. Every wait is for a sign (the
// window's pixels, the lock, the process's end), bounded by a time-out in seconds.

#include "platform/named_lock.h"

#include "platform/jpeg_encode.h"
#include "platform/xcb_reply.h"
#include "settings/file_locations.h"
#include "settings/screen_saver_values.h"
#include "support/on_xvfb.h"
#include "support/temp_home.h"
#include "support/user_files.h"
#include "support/wait_until.h"
#include "support/x_server.h"
#include "ui/window_titles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kWaitSeconds = 60;
constexpr int kWaitMs = kWaitSeconds * 1000;
constexpr QSize kXScreen(640, 400);
// The test picture: 4 × 2 blocks of one colour each, 20 pixels square.
constexpr int kBlocksAcross = 4, kBlocksDown = 2, kBlockPixels = 20;
// Colours may move this much per channel (JPEG, scaling).
constexpr int kTolerance = 16;

bool LockHeld() {
    return platform::NamedLockExists(QString::fromLatin1(kScreenSaverLockName));
}

void WriteHive(const QByteArray& values) {
    testsupport::WriteFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry",
                           "[Software\\Vantrel\\Vantrel Orbilune]\n" + values);
}

// The colour of block (x, y) of picture `seed`: each block and each picture its own.
QRgb BlockColour(int seed, int x, int y) {
    const int n = seed * 8 + y * kBlocksAcross + x;
    return qRgb((n * 97) % 256, (n * 59 + 40) % 256, (n * 151 + 90) % 256);
}

QImage Picture(int seed) {
    QImage image(kBlocksAcross * kBlockPixels, kBlocksDown * kBlockPixels, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, BlockColour(seed, x / kBlockPixels, y / kBlockPixels));
    return image;
}

// Writes the picture beside its place and renames it there, as the renderer does.
void WritePicture(const QString& path, int seed) {
    QDir().mkpath(QFileInfo(path).path());
    const QString temporary = path + ".new." + QFileInfo(path).suffix();
    if (QFileInfo(path).suffix() == QStringLiteral("jpg")) {
        // Encoded as the program encodes: Qt's JPEG plugin in the test process makes
        // LeakSanitizer's thread-local scan fail at exit.
        QFile file(temporary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = platform::EncodeJpeg(Picture(seed), 95);
        ASSERT_TRUE(!bytes.isEmpty() && file.write(bytes) == bytes.size());
    } else {
        ASSERT_TRUE(Picture(seed).save(temporary, nullptr, 95));
    }
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(temporary, path));
}

QString AlternativePath() {
    return qEnvironmentVariable("XDG_DATA_HOME") + "/backgrounds/Orbilune.jpg";
}

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

// True when `shown` is picture `seed` stretched over its whole size: the middle of every
// block, scaled on each axis on its own, has the block's colour.
bool ShowsPicture(const QImage& shown, int seed) {
    if (shown.isNull())
        return false;
    for (int y = 0; y < kBlocksDown; ++y)
        for (int x = 0; x < kBlocksAcross; ++x) {
            const int px = int((x + 0.5) * shown.width() / kBlocksAcross);
            const int py = int((y + 0.5) * shown.height() / kBlocksDown);
            if (!Near(shown.pixel(px, py), BlockColour(seed, x, y)))
                return false;
        }
    return true;
}

// An X window made by the test, as a screen-saver host makes the window a saver draws in.
class HostWindow {
public:
    HostWindow(const QString& display, QSize size) : m_size(size) {
        m_c = xcb_connect(display.toLatin1().constData(), nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        const uint32_t background = 0x00ff00ff;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 20, 30,
                          uint16_t(size.width()), uint16_t(size.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                          &background);
        xcb_map_window(m_c, m_window);
        Sync();
    }
    ~HostWindow() { xcb_disconnect(m_c); }

    uint32_t id() const { return m_window; }
    QImage Read() {
        return testsupport::ReadDrawable(m_c, m_window, m_size.width(), m_size.height());
    }
    void Resize(QSize size) {
        m_size = size;
        const uint32_t values[] = {uint32_t(size.width()), uint32_t(size.height())};
        xcb_configure_window(m_c, m_window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        Sync();
    }
    void Destroy() {
        xcb_destroy_window(m_c, m_window);
        Sync();
    }
    // The saver's window inside, once it is mapped.
    bool HasMappedChild() {
        const auto tree =
            platform::Reply(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, m_window), nullptr));
        bool mapped = false;
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                const auto attributes = platform::Reply(xcb_get_window_attributes_reply(
                    m_c, xcb_get_window_attributes(m_c, children[i]), nullptr));
                mapped |= attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            }
        }
        return mapped;
    }

private:
    void Sync() {
        platform::Reply(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_window = 0;
    QSize m_size;
};

// The screen saver on the test's X server; its stderr goes to a file.
class Saver {
public:
    Saver(const QString& display, const QStringList& arguments,
          const QString& xscreensaverWindow = {}) {
        m_stderrPath = QDir::homePath() + "/saver.stderr";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.remove("QT_QPA_PLATFORM");
        env.remove("XSCREENSAVER_WINDOW");
        if (!xscreensaverWindow.isEmpty())
            env.insert("XSCREENSAVER_WINDOW", xscreensaverWindow);
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(m_stderrPath);
        m_process.start(QStringLiteral(SAVER_PROGRAM_PATH), arguments);
        EXPECT_TRUE(m_process.waitForStarted());
    }
    ~Saver() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool IsRunning() const { return m_process.state() == QProcess::Running; }
    void Terminate() { ::kill(pid_t(m_process.processId()), SIGTERM); }
    // Waits for the end; its exit status, or -1 when it did not end or crashed.
    int WaitForEnd() {
        if (!m_process.waitForFinished(kWaitMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    QString Stderr() const { return QString::fromUtf8(testsupport::ReadFile(m_stderrPath)); }

private:
    QProcess m_process;
    QString m_stderrPath;
};

class ScreenSaverOnX : public testsupport::OnXvfb {
protected:
    ScreenSaverOnX() : OnXvfb(kXScreen) {}
};

QString WindowIdText(uint32_t id, bool hex) {
    return hex ? QStringLiteral("0x%1").arg(id, 0, 16) : QString::number(id);
}

struct ShowCase {
    const char* values; // in the settings file
    bool alternative;   // the picture is the alternative output
};

// The picture stretched over the host window, picked up again after each period and after the
// window's size changes; the lock held while it runs, and gone after SIGTERM.
TEST_F(ScreenSaverOnX, ShowsTheCurrentImageInAGivenWindowAndFollowsIt) {
    const ShowCase cases[] = {
        {"\"UpdateFreqMins\"=dword:00000000\n", false},
        {"\"UpdateFreqMins\"=dword:00000000\n\"AltUpdate\"=dword:00000001\n", true},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.alternative ? "alternative output" : "current-image file");
        WriteHive(c.values);
        const QString shownPath =
            c.alternative ? AlternativePath() : testsupport::CurrentImagePath();
        const QString otherPath =
            c.alternative ? testsupport::CurrentImagePath() : AlternativePath();
        WritePicture(shownPath, 1);
        WritePicture(otherPath, 3);
        HostWindow host(display(), QSize(300, 200));
        Saver saver(display(), {"-window-id", WindowIdText(host.id(), c.alternative)});

        ASSERT_TRUE(
            testsupport::WaitUntil([&] { return ShowsPicture(host.Read(), 1); }, kWaitSeconds))
            << "the picture never showed; stderr: " << saver.Stderr().toStdString();
        EXPECT_TRUE(LockHeld());
        if (!c.alternative)
            host.Read().save(QStringLiteral(SCREENSHOT_DIR "/saver-in-window.png"));

        WritePicture(shownPath, 2);
        EXPECT_TRUE(
            testsupport::WaitUntil([&] { return ShowsPicture(host.Read(), 2); }, kWaitSeconds))
            << "the new picture never showed";
        host.Resize(QSize(180, 260));
        EXPECT_TRUE(
            testsupport::WaitUntil([&] { return ShowsPicture(host.Read(), 2); }, kWaitSeconds))
            << "the picture did not follow the window's size";

        saver.Terminate();
        EXPECT_EQ(saver.WaitForEnd(), 0) << saver.Stderr().toStdString();
        EXPECT_FALSE(LockHeld());
    }
}

// xscreensaver's way: XSCREENSAVER_WINDOW names the window, and it wins over -root; the saver
// ends when its window is destroyed.
TEST_F(ScreenSaverOnX, EndsWhenItsWindowIsDestroyed) {
    WritePicture(testsupport::CurrentImagePath(), 1);
    HostWindow host(display(), QSize(200, 120));
    Saver saver(display(), {"-root"}, WindowIdText(host.id(), true));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return ShowsPicture(host.Read(), 1); }, kWaitSeconds))
        << "stderr: " << saver.Stderr().toStdString();
    host.Destroy();
    EXPECT_EQ(saver.WaitForEnd(), 0);
    EXPECT_FALSE(LockHeld());
}

// No picture: nothing is drawn and nothing said, and the saver goes on until one exists.
TEST_F(ScreenSaverOnX, WithoutAPictureItWaitsForOne) {
    WriteHive("\"UpdateFreqMins\"=dword:00000000\n");
    HostWindow host(display(), QSize(160, 100));
    Saver saver(display(), {"/p", WindowIdText(host.id(), false)});
    ASSERT_TRUE(testsupport::WaitUntil([&] { return host.HasMappedChild(); }, kWaitSeconds))
        << "stderr: " << saver.Stderr().toStdString();
    EXPECT_TRUE(LockHeld());
    EXPECT_FALSE(ShowsPicture(host.Read(), 1));

    WritePicture(testsupport::CurrentImagePath(), 1);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return ShowsPicture(host.Read(), 1); }, kWaitSeconds))
        << "the picture never showed once it existed";
    EXPECT_TRUE(saver.IsRunning());
    saver.Terminate();
    EXPECT_EQ(saver.WaitForEnd(), 0);
    EXPECT_EQ(saver.Stderr(), QString()) << saver.Stderr().toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir::homePath() + "/Desktop/Vantrel Orbilune Log File.log"));
}

// Full screen, the picture covers the screen.
TEST_F(ScreenSaverOnX, FullScreenCoversTheScreen) {
    WritePicture(testsupport::CurrentImagePath(), 2);
    Saver saver(display(), {"/s"});
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return ShowsPicture(testsupport::ReadRoot(display()).window, 2); }, kWaitSeconds))
        << "stderr: " << saver.Stderr().toStdString();
    testsupport::ReadRoot(display()).window.save(
        QStringLiteral(SCREENSHOT_DIR "/saver-full-screen.png"));
    EXPECT_TRUE(LockHeld());
    saver.Terminate();
    EXPECT_EQ(saver.WaitForEnd(), 0);
    EXPECT_FALSE(LockHeld());
}

TEST(ScreenSaverCommandLine, ArgumentsNotUnderstoodGiveTheUsageAndStatus2) {
    const QStringList cases[] = {{"-x"},         {"/p"},       {"/p", "zz"},
                                 {"-window-id"}, {"/s", "/c"}, {"-window-id", "0"}};
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess process;
        process.start(QStringLiteral(SAVER_PROGRAM_PATH), arguments);
        ASSERT_TRUE(process.waitForFinished(kWaitMs));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(process.readAllStandardError().startsWith(
            "usage: vantrel-orbilune-screensaver [/s | /c | /p ID | -window-id ID | -root]\n"));
        EXPECT_FALSE(LockHeld());
    }
}

// With monitors of their own, each monitor shows its own picture: the primary the current
// image, the other the picture kept for it beside the current image.
TEST_F(ScreenSaverOnX, FullScreenShowsEachMonitorItsOwnPicture) {
    if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        GTEST_SKIP() << "xrandr is not installed";
    for (const QStringList& monitor : {QStringList{"LEFT-1", "320/80x400/100+0+0", "screen"},
                                       QStringList{"RIGHT-1", "320/80x400/100+320+0", "none"}}) {
        QProcess xrandr;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display());
        xrandr.setProcessEnvironment(env);
        xrandr.start(QStringLiteral("xrandr"), QStringList{"--setmonitor"} + monitor);
        ASSERT_TRUE(xrandr.waitForFinished(kWaitMs) && xrandr.exitCode() == 0);
    }
    const QString current = testsupport::CurrentImagePath();
    WritePicture(current, 1);
    WritePicture(MonitorImagePath(current, QStringLiteral("RIGHT-1")), 2);
    Saver saver(display(), {"/s"});
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] {
            const QImage root = testsupport::ReadRoot(display()).window;
            return ShowsPicture(root.copy(0, 0, 320, 400), 1) &&
                   ShowsPicture(root.copy(320, 0, 320, 400), 2);
        },
        kWaitSeconds))
        << "stderr: " << saver.Stderr().toStdString();
    saver.Terminate();
    EXPECT_EQ(saver.WaitForEnd(), 0);
}

// Without a display Qt would end the process with SIGABRT; every mode says why and exits 1.
TEST(ScreenSaverCommandLine, WithoutAUsableDisplayEveryModeSaysWhyAndExits1) {
    const QString emptyPlugins = QDir::homePath() + QStringLiteral("/no-plugins");
    QDir().mkpath(emptyPlugins + QStringLiteral("/platforms"));
    struct Environment {
        std::vector<std::pair<const char*, QString>> variables;
        const char* why; // as a regular expression
    } const environments[] = {
        {{}, "neither WAYLAND_DISPLAY nor DISPLAY names a display|DISPLAY is unset"},
        {{{"WAYLAND_DISPLAY", "wayland-nowhere"}},
         "no Wayland compositor listens at WAYLAND_DISPLAY=\"wayland-nowhere\"|DISPLAY is unset"},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"QT_PLUGIN_PATH", emptyPlugins}},
         "QT_QPA_PLATFORM=wayland cannot be used|DISPLAY is unset"},
        {{{"DISPLAY", ":9999"}}, "the X display DISPLAY=\":9999\" does not answer"},
    };
    const QStringList modes[] = {{}, {"/s"}, {"-root"}, {"-window-id", "0x200001"}, {"/c"}};
    for (const Environment& e : environments) {
        for (const QStringList& arguments : modes) {
            SCOPED_TRACE((arguments.join(' ') + " / " + e.why).toStdString());
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char* name :
                 {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XSCREENSAVER_WINDOW"})
                env.remove(name);
            for (const auto& [name, value] : e.variables)
                env.insert(name, value);
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(SAVER_PROGRAM_PATH), arguments);
            ASSERT_TRUE(process.waitForFinished(kWaitMs));
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 1);
            const QString said = QString::fromUtf8(process.readAllStandardError());
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^vantrel-orbilune-screensaver: there is "
                                                          "no (display to show on|X window to "
                                                          "draw in): .*(") +
                                           e.why + ")")
                            .match(said)
                            .hasMatch())
                << said.toStdString();
            EXPECT_FALSE(LockHeld());
        }
    }
}

// "/c" shows its dialog in the user's language: English where the locale is C, German under
// LANG=de_DE.UTF-8 and LANGUAGE=de. The sign is the dialog's title on the X server.
TEST_F(ScreenSaverOnX, ItsSettingsDialogIsInTheUsersLanguage) {
    const std::pair<std::map<QString, QString>, QString> cases[] = {
        {{{"LANG", "C.UTF-8"}}, "Vantrel Orbilune Screensaver"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}, "Vantrel Orbilune – Bildschirmschoner"},
    };
    for (const auto& [variables, title] : cases) {
        SCOPED_TRACE(title.toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XSCREENSAVER_WINDOW",
                                 "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(name);
        env.insert(QStringLiteral("DISPLAY"), display());
        for (const auto& [name, value] : variables)
            env.insert(name, value);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(SAVER_PROGRAM_PATH), {QStringLiteral("/c")});
        ASSERT_TRUE(process.waitForStarted());
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] { return testsupport::TopLevelWindowTitles(display()).contains(title); },
            kWaitSeconds))
            << testsupport::TopLevelWindowTitles(display()).join(" | ").toStdString();
        process.kill();
        process.waitForFinished();
    }
}

// What it says on stderr once the display is open is in the user's language too: a host window
// that is not there.
TEST_F(ScreenSaverOnX, AHostWindowThatIsNotThereIsSaidInTheUsersLanguage) {
    const std::pair<QString, QString> cases[] = {
        {"C.UTF-8", "vantrel-orbilune-screensaver: there is no X window 0x7ffffff to draw in"},
        {"de_DE.UTF-8",
         "vantrel-orbilune-screensaver: es gibt kein X-Fenster 0x7ffffff, in das gezeichnet "
         "werden kann"},
    };
    for (const auto& [language, said] : cases) {
        SCOPED_TRACE(language.toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XSCREENSAVER_WINDOW",
                                 "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(name);
        env.insert(QStringLiteral("DISPLAY"), display());
        env.insert(QStringLiteral("LANG"), language);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(SAVER_PROGRAM_PATH),
                      {QStringLiteral("-window-id"), QStringLiteral("0x7ffffff")});
        ASSERT_TRUE(process.waitForFinished(kWaitMs));
        EXPECT_EQ(process.exitCode(), 1);
        const QString stderrText = QString::fromUtf8(process.readAllStandardError());
        EXPECT_TRUE(stderrText.contains(said)) << stderrText.toStdString();
    }
}

} // namespace
