// vantrel-orbilune /s as it runs in use (its termination signals blocked), on the monitors of
// the desktop it finds: a real headless sway standing in for a wlroots compositor that has no
// way of its own (labwc), where our swaybgs show the picture, and GNOME off screen, whose
// monitors a stand-in for Mutter's display configuration tells on a private session bus.
#include "app/compositor_screen.h"
#include "desktop/swaybg_client.h"
#include "support/headless_sway.h"
#include "support/qt_printers.h"
#include "support/session_bus.h"
#include "support/temp_home.h"
#include "support/updater_process.h"
#include "support/user_files.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <map>

namespace {

// An upper bound for the updater to start and render: renders run at below-normal priority.
constexpr int kRenderSeconds = 120;
constexpr QSize kOutputSize(320, 240);

using testsupport::WaitUntil;

QString HivePath() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry";
}

// Settings whose every picture is one colour: the day and night maps both `colour`, nothing
// drawn over them.
void WriteOneColourSettings(QColor colour, const QByteArray& more = {}) {
    const QString folder = QDir::homePath() + "/maps";
    QDir().mkpath(folder);
    QImage map(200, 100, QImage::Format_RGB32);
    map.fill(colour);
    const QString path = folder + "/" + colour.name().mid(1) + ".png";
    ASSERT_TRUE(map.save(path));
    testsupport::WriteFile(
        HivePath(), "[Software\\Vantrel\\Vantrel Orbilune]\n\"MajorVer\"=dword:00000002\n"
                    "\"DrawClouds\"=dword:00000000\n\"AutoBM2\"=dword:00000000\n"
                    "\"SrcImgPath\"=\"" +
                        path.toUtf8() + "\"\n\"Src2ImgPath\"=\"" + path.toUtf8() + "\"\n" + more);
}

// The real updater with the environment given (and no display unless given), in a UTF-8
// locale, its stderr in a file.
class Updater : public testsupport::UpdaterProcess {
public:
    explicit Updater(std::map<QString, QString> environment)
        : UpdaterProcess(QStringLiteral(MAIN_PROGRAM_PATH),
                         WithUtf8Locale(std::move(environment))) {
        EXPECT_TRUE(Started());
    }
    // SIGTERM, and the orderly end it asks for.
    void Terminate() {
        ::kill(pid_t(Process().processId()), SIGTERM);
        ASSERT_TRUE(Process().waitForFinished(kRenderSeconds * 1000)) << Stderr().toStdString();
        EXPECT_EQ(Process().exitCode(), 0) << Stderr().toStdString();
    }
    QString Stderr() const { return StderrText(); }

private:
    static std::map<QString, QString> WithUtf8Locale(std::map<QString, QString> environment) {
        environment.emplace(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.emplace(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        return environment;
    }
};

// "-o NAME" of a swaybg of ours.
QString OutputOf(const desktop::SwaybgProcess& process) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(process.pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> arguments = file.readAll().split('\0');
    const qsizetype o = arguments.indexOf("-o");
    return o >= 0 && o + 1 < arguments.size() ? QString::fromUtf8(arguments[o + 1]) : QString();
}

// How many swaybgs of ours draw on each output.
std::map<QString, int> SwaybgsPerOutput() {
    std::map<QString, int> count;
    for (const desktop::SwaybgProcess& process : desktop::RunningSwaybgs())
        ++count[OutputOf(process)];
    return count;
}

// A line of /proc/<pid>/status, such as "SigBlk".
QByteArray StatusLine(qint64 pid, const QByteArray& name) {
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

bool ShowsColour(const testsupport::HeadlessSway& sway, const QString& output, QColor colour) {
    QImage picture(kOutputSize, QImage::Format_RGB32);
    picture.fill(colour);
    return testsupport::ShowsPicture(sway.WaitUntilShown(output, picture, kRenderSeconds * 1000),
                                     picture);
}

class UpdaterOnWlroots : public ::testing::Test {
protected:
    // A headless sway, with its own background client or (as a compositor that has none)
    // without.
    void Start(bool ownBackground) {
        if (const QString why = testsupport::HeadlessSway::WhyItCannotRun(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        m_sway = std::make_unique<testsupport::HeadlessSway>(ownBackground, kOutputSize);
        ASSERT_TRUE(m_sway->isReady());
    }
    void TearDown() override {
        if (m_sway)
            desktop::EndSwaybgs();
        m_sway.reset();
    }
    std::map<QString, QString> Session() const {
        return {{"WAYLAND_DISPLAY", m_sway->waylandDisplay()},
                {"XDG_CURRENT_DESKTOP", "labwc:wlroots"}};
    }
    // Every output shows `colour` through exactly one swaybg of ours, none of which blocks or
    // ignores a signal.
    void ExpectOneSwaybgEachShowing(const QStringList& outputs, QColor colour) {
        for (const QString& output : outputs)
            EXPECT_TRUE(ShowsColour(*m_sway, output, colour)) << output.toStdString();
        std::map<QString, int> expected;
        for (const QString& output : outputs)
            expected[output] = 1;
        EXPECT_TRUE(WaitUntil([&] { return SwaybgsPerOutput() == expected; }, kRenderSeconds))
            << SwaybgsPerOutput().size() << " outputs have swaybgs of ours";
        for (const desktop::SwaybgProcess& process : desktop::RunningSwaybgs()) {
            EXPECT_EQ(StatusLine(process.pid, "SigBlk"), "0000000000000000") << process.pid;
            EXPECT_EQ(StatusLine(process.pid, "SigIgn"), "0000000000000000") << process.pid;
        }
    }

    std::unique_ptr<testsupport::HeadlessSway> m_sway;
};

// Renders by two updaters one after the other, and one for a monitor plugged in: after each,
// one swaybg of ours per output, showing the newest picture. The swaybgs outlive the updater
// that started them, and the next updater replaces them.
TEST_F(UpdaterOnWlroots, OneSwaybgOfOursPerOutputShowsTheNewestPicture) {
    Start(false);
    if (IsSkipped())
        return;
    const QString second = m_sway->AddOutput(kOutputSize);
    ASSERT_FALSE(second.isEmpty());
    const QStringList two = {QStringLiteral("HEADLESS-1"), second};

    WriteOneColourSettings(Qt::red);
    std::vector<desktop::SwaybgProcess> first;
    {
        Updater updater(Session());
        ExpectOneSwaybgEachShowing(two, Qt::red);
        first = desktop::RunningSwaybgs();
        updater.Terminate();
    }
    // The wallpaper stays when the updater ends.
    EXPECT_EQ(desktop::RunningSwaybgs().size(), 2u);
    ExpectOneSwaybgEachShowing(two, Qt::red);

    WriteOneColourSettings(Qt::blue);
    Updater updater(Session());
    ExpectOneSwaybgEachShowing(two, Qt::blue);
    // The first updater's swaybgs have ended (and, being nobody's children, are gone).
    for (const desktop::SwaybgProcess& old : first)
        EXPECT_TRUE(WaitUntil(
            [&] { return !QFile::exists(QStringLiteral("/proc/%1/cmdline").arg(old.pid)); }, 10))
            << "the first updater's swaybg " << old.pid << " still runs";

    // A monitor plugged in: a render for it, with the settings as they are now.
    WriteOneColourSettings(Qt::green);
    const QString third = m_sway->AddOutput(kOutputSize);
    ASSERT_FALSE(third.isEmpty());
    ExpectOneSwaybgEachShowing(two + QStringList{third}, Qt::green);
    updater.Terminate();
}

// sway at a fractional scale: the picture has the output's own pixels (Qt on Wayland would
// give twice the logical size), and the output shows it.
TEST_F(UpdaterOnWlroots, AtAFractionalScaleThePictureHasTheOutputsPixelSize) {
    Start(true);
    if (IsSkipped())
        return;
    ASSERT_TRUE(m_sway->Command(QStringLiteral("output HEADLESS-1 scale 1.5")));
    WriteOneColourSettings(Qt::magenta);
    Updater updater({{"WAYLAND_DISPLAY", m_sway->waylandDisplay()},
                     {"SWAYSOCK", m_sway->swaySocket()},
                     {"XDG_CURRENT_DESKTOP", "sway"}});
    // The compositor scales swaybg's whole-scale buffer down to the output: its last row and
    // column blend with what lies beyond.
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = m_sway->Screenshot(QStringLiteral("HEADLESS-1"));
            if (shown.size() != kOutputSize)
                return false;
            for (int y = 2; y < shown.height() - 2; ++y) {
                for (int x = 2; x < shown.width() - 2; ++x) {
                    const QRgb p = shown.pixel(x, y);
                    if (qRed(p) < 249 || qGreen(p) > 6 || qBlue(p) < 249)
                        return false;
                }
            }
            return true;
        },
        kRenderSeconds))
        << updater.Stderr().toStdString();
    EXPECT_EQ(QImage(testsupport::CurrentImagePath()).size(), kOutputSize);
    updater.Terminate();
}

// GNOME off screen: no display for Qt, so the monitors come from Mutter's display
// configuration; the disabled one is left out, and the picture has the primary one's size.
TEST(UpdaterOnGnome, TakesTheMonitorsFromMuttersDisplayConfiguration) {
    testsupport::SessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    QProcess mutter;
    mutter.start(QStringLiteral(FAKE_MUTTER_PATH),
                 {"HDMI-1:320x256:0,0:1:secondary", "DP-1:480x270:320,0:1:primary",
                  "DP-2:800x600:0,0:1:off"});
    ASSERT_TRUE(mutter.waitForReadyRead(30000)) << mutter.readAllStandardError().toStdString();
    WriteOneColourSettings(Qt::yellow, "\"Monitors\"=dword:00000001\n");
    {
        Updater updater({{"XDG_CURRENT_DESKTOP", "GNOME"},
                         {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
                         {"GSETTINGS_BACKEND", "memory"}});
        // The primary monitor's picture is the current image; the other enabled monitor's
        // lies beside it at its own size, and the disabled one has none.
        const QDir folder = QFileInfo(testsupport::CurrentImagePath()).dir();
        const auto pictureOf = [&](const QString& monitor) {
            const QStringList files = folder.entryList({"*" + monitor + "*"}, QDir::Files);
            return files.size() == 1 ? QImage(folder.filePath(files.first())) : QImage();
        };
        ASSERT_TRUE(WaitUntil(
            [&] {
                return QImage(testsupport::CurrentImagePath()).size() == QSize(480, 270) &&
                       pictureOf(QStringLiteral("HDMI-1")).size() == QSize(320, 256);
            },
            kRenderSeconds))
            << updater.Stderr().toStdString();
        EXPECT_TRUE(folder.entryList({"*DP-2*"}, QDir::Files).isEmpty());
        updater.Terminate();
        EXPECT_FALSE(updater.Stderr().contains(QStringLiteral("not known")))
            << updater.Stderr().toStdString();
    }
    mutter.kill();
    mutter.waitForFinished();

    // Without Mutter nothing tells the size: the updater says once which size it uses and why.
    Updater updater({{"XDG_CURRENT_DESKTOP", "GNOME"},
                     {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
                     {"GSETTINGS_BACKEND", "memory"}});
    const QRegularExpression said(QStringLiteral(
        "^vantrel-orbilune: the monitors' size is not known \\(.*DisplayConfig.*\\); the picture "
        "is drawn at 800 x 800, the size of Qt's offscreen screen$"));
    ASSERT_TRUE(WaitUntil([&] { return !updater.Stderr().split(u'\n').filter(said).isEmpty(); },
                          kRenderSeconds))
        << updater.Stderr().toStdString();
    updater.Terminate();
    EXPECT_EQ(updater.Stderr().split(u'\n').filter(said).size(), 1);
}

// The monitors of a compositor's answer: the enabled ones, at their own pixel size also at a
// fractional scale, the primary first, each at its corner times its scale; the answer goes on
// with them to the wallpaper step.
TEST(SessionScreens, TheCompositorsAnswerGivesEachEnabledOutputAtItsPixelSize) {
    const auto answer = std::make_shared<const desktop::CompositorOutputs>(
        desktop::CompositorOutputs{{{"DP-1", true, {2880, 1620}, {0, 0}, 1.5, false},
                                    {"HDMI-A-1", false, {}, {}, 1.0, false},
                                    {"eDP-1", true, {1920, 1200}, {1920, 0}, 1.0, true}},
                                   {}});
    const render::ScreenLayout layout = LayoutOfOutputs(answer);
    ASSERT_EQ(layout.monitors.size(), 2u);
    EXPECT_EQ(layout.monitors[0].name, QStringLiteral("eDP-1"));
    EXPECT_EQ(layout.monitors[0].geometry, QRect(1920, 0, 1920, 1200));
    EXPECT_EQ(layout.monitors[1].name, QStringLiteral("DP-1"));
    EXPECT_EQ(layout.monitors[1].geometry, QRect(0, 0, 2880, 1620));
    EXPECT_DOUBLE_EQ(layout.monitors[1].pixelRatio, 1.5);
    EXPECT_EQ(layout.outputs, answer);
    EXPECT_TRUE(LayoutOfOutputs(std::make_shared<const desktop::CompositorOutputs>()).IsEmpty());
}

} // namespace
