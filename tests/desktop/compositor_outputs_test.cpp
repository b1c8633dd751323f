// The outputs a Wayland compositor tells: sway over its IPC socket, Hyprland and other wlroots
// compositors through their tools. sway refuses to start as root and Hyprland is not packaged
// for Debian 12, so stand-ins answer with replies in the compositors' own formats; wlr-randr
// needs a compositor, so a stand-in replaces it too.
#include "desktop/compositor_outputs.h"
#include "fake_sway.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <gtest/gtest.h>

using desktop::CompositorOutput;

namespace {

// Two outputs as sway 1.7 describes them: the second is turned and scaled, and focused.
constexpr char kSwayOutputs[] = R"([
  {"name": "HDMI-A-1", "active": true, "focused": false, "scale": 1.0, "transform": "normal",
   "current_mode": {"width": 1920, "height": 1080, "refresh": 60000},
   "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}},
  {"name": "DP-2", "active": true, "focused": true, "scale": 2.0, "transform": "90",
   "current_mode": {"width": 3840, "height": 2160, "refresh": 60000},
   "rect": {"x": 1920, "y": 0, "width": 1080, "height": 1920}},
  {"name": "DP-3", "active": false, "focused": false, "current_mode": {}}
])";

// Width and height here are the mode's pixels before turning. Transform 3 is a quarter turn, so
// HDMI-A-1's 1280 by 1024 is expected back as 1024 by 1280, while eDP-1 with transform 0 keeps its
// sides.
constexpr char kHyprlandMonitors[] = R"([
  {"id": 0, "name": "eDP-1", "width": 2560, "height": 1600, "scale": 1.25, "transform": 0,
   "focused": false, "disabled": false},
  {"id": 1, "name": "HDMI-A-1", "width": 1280, "height": 1024, "scale": 1.0, "transform": 3,
   "focused": true, "disabled": false}
])";

// The current mode is deliberately not the first, so taking the first mode would give 800x600
// instead of 1024x600. HEADLESS-2 has a current mode too, which leaves "enabled" as the reason to
// drop it.
constexpr char kWlrRandrJson[] = R"([
  {"name": "HEADLESS-1", "enabled": true, "transform": "normal", "scale": 1.0,
   "modes": [{"width": 800, "height": 600, "current": false},
             {"width": 1024, "height": 600, "current": true}]},
  {"name": "HEADLESS-2", "enabled": false, "modes": [{"width": 640, "height": 480, "current": true}]}
])";

// The raw string needs its own delimiter because the listing itself contains `)"`, which would end
// a plain R"( literal at the first line. The preferred mode comes before the current one, and
// flipped-270 swaps the sides: 1366x768 is expected as 768x1366.
constexpr char kWlrRandrText[] = R"text(HEADLESS-1 "Headless output 1 (HEADLESS-1)"
  Enabled: yes
  Modes:
    1280x720 px, 60.000000 Hz (preferred)
    1366x768 px, 60.000000 Hz (current)
  Position: 0,0
  Transform: flipped-270
  Scale: 1.500000
HEADLESS-2 "Headless output 2 (HEADLESS-2)"
  Enabled: no
  Modes:
    640x480 px, 60.000000 Hz (preferred, current)
)text";

// The size is in pixels after turning but is not divided by the scale: DP-2's 3840x2160 mode at 90
// degrees is {2160, 3840}, not the 1080x1920 of its rect.
struct Expected {
    const char* name;
    QSize size;
    qreal scale;
};

void ExpectOutputs(const std::vector<CompositorOutput>& outputs,
                   const std::vector<Expected>& expected) {
    // The loop indexes both lists by the same i, so a differing count has to stop here. ASSERT
    // leaves only this helper; the calling test runs on.
    ASSERT_EQ(outputs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(outputs[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(outputs[i].size, expected[i].size) << expected[i].name;
        EXPECT_DOUBLE_EQ(outputs[i].scale, expected[i].scale) << expected[i].name;
    }
}

// The table's outputs are parsed while it is being built, before the loop runs. In the sway and
// Hyprland replies the focused output is the second, so a primary chosen by position would fail;
// the wlr-randr replies carry no focus, and their one enabled output is expected.
TEST(CompositorOutputs, EachReplyGivesTheActiveOutputsInPixelsAsShown) {
    struct Case {
        const char* format;
        std::vector<CompositorOutput> outputs;
        std::vector<Expected> expected;
        const char* primary;
    } const cases[] = {
        {"sway",
         desktop::SwayOutputsFromJson(kSwayOutputs),
         {{"HDMI-A-1", {1920, 1080}, 1.0}, {"DP-2", {2160, 3840}, 2.0}},
         "DP-2"},
        {"hyprctl",
         desktop::HyprlandOutputsFromJson(kHyprlandMonitors),
         {{"eDP-1", {2560, 1600}, 1.25}, {"HDMI-A-1", {1024, 1280}, 1.0}},
         "HDMI-A-1"},
        {"wlr-randr --json",
         desktop::WlrRandrOutputsFromJson(kWlrRandrJson),
         {{"HEADLESS-1", {1024, 600}, 1.0}},
         "HEADLESS-1"},
        {"wlr-randr",
         desktop::WlrRandrOutputsFromText(kWlrRandrText),
         {{"HEADLESS-1", {768, 1366}, 1.5}},
         "HEADLESS-1"},
    };
    for (const Case& c : cases) {
        // Failures inside ExpectOutputs are reported at the helper's lines, so the trace is what
        // tells which format was being checked.
        SCOPED_TRACE(c.format);
        ExpectOutputs(c.outputs, c.expected);
        const auto primary = desktop::PrimaryOutput(c.outputs);
        ASSERT_TRUE(primary);
        EXPECT_EQ(primary->name, QString::fromLatin1(c.primary));
    }
}

TEST(CompositorOutputs, TextThatIsNoReplyGivesNoOutputs) {
    // Each text goes through all four parsers. The last one is a well-formed array holding a named
    // object, but nothing in it says that the output is on or what its mode is, so a name alone
    // must not count.
    for (const char* text : {"", "{}", "[1, 2]", "not json", "[{\"name\": \"X\"}]"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(desktop::SwayOutputsFromJson(text).empty());
        EXPECT_TRUE(desktop::HyprlandOutputsFromJson(text).empty());
        EXPECT_TRUE(desktop::WlrRandrOutputsFromJson(text).empty());
        EXPECT_TRUE(desktop::WlrRandrOutputsFromText(text).empty());
    }
    EXPECT_FALSE(desktop::PrimaryOutput({}));
}

TEST(CompositorOutputs, SwayIsAskedOverItsSocket) {
    testsupport::FakeSway sway(kSwayOutputs);
    desktop::DesktopSession session;
    session.swaySocket = sway.path();
    session.waylandDisplay = QStringLiteral("wayland-1");
    QString error;
    const std::vector<CompositorOutput> outputs = desktop::CompositorOutputs(session, &error);
    sway.Join();
    EXPECT_EQ(sway.receivedType(), desktop::kSwayGetOutputs);
    ExpectOutputs(outputs, {{"HDMI-A-1", {1920, 1080}, 1.0}, {"DP-2", {2160, 3840}, 2.0}});
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// A folder of stand-in tools put first on PATH for the life of the object.
class StandInTools {
public:
    StandInTools() : m_folder(QDir::homePath() + QStringLiteral("/stand-ins")) {
        QDir().mkpath(m_folder);
        m_path.emplace("PATH", (m_folder + u':' + qEnvironmentVariable("PATH")).toUtf8());
    }
    // A shell script `name` that runs `body` (the arguments in "$@").
    void Add(const QString& name, const QByteArray& body) {
        const QString path = m_folder + u'/' + name;
        testsupport::WriteFile(path, "#!/bin/sh\n" + body);
        // Without the execute bit the script could not be run as a program. Adding a name a second
        // time replaces the earlier script, which the wlr-randr test relies on.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString m_folder;
    // Optional because the new value needs m_folder, and is set only once the constructor has made
    // the folder.
    std::optional<testsupport::ScopedEnv> m_path;
};

// "$*" joins the arguments with spaces, so "monitors -j" matches a call with those two arguments;
// a different call exits with 3 and prints no reply. The quoted 'EOF' keeps the shell from
// expanding anything in the reply, which must not itself hold a line reading just EOF.
QByteArray Answer(const char* expectedArguments, const QByteArray& reply) {
    return "[ \"$*\" = \"" + QByteArray(expectedArguments) + "\" ] || exit 3\ncat <<'EOF'\n" +
           reply + "\nEOF\n";
}

TEST(CompositorOutputs, HyprlandAndOtherWlrootsCompositorsAreAskedThroughTheirTools) {
    StandInTools tools;
    tools.Add(QStringLiteral("hyprctl"), Answer("monitors -j", kHyprlandMonitors));
    desktop::DesktopSession hyprland;
    hyprland.hyprlandSignature = QStringLiteral("v0.40_1700000000");
    hyprland.waylandDisplay = QStringLiteral("wayland-1");
    ExpectOutputs(desktop::CompositorOutputs(hyprland),
                  {{"eDP-1", {2560, 1600}, 1.25}, {"HDMI-A-1", {1024, 1280}, 1.0}});

    desktop::DesktopSession wlroots;
    wlroots.waylandDisplay = QStringLiteral("wayland-1");
    tools.Add(QStringLiteral("wlr-randr"), Answer("--json", kWlrRandrJson));
    ExpectOutputs(desktop::CompositorOutputs(wlroots), {{"HEADLESS-1", {1024, 600}, 1.0}});
    // A wlr-randr without --json: its plain listing.
    tools.Add(QStringLiteral("wlr-randr"), "[ $# -eq 0 ] || exit 1\n" + Answer("", kWlrRandrText));
    ExpectOutputs(desktop::CompositorOutputs(wlroots), {{"HEADLESS-1", {768, 1366}, 1.5}});
}

TEST(CompositorOutputs, ToolsThatFailOrAreMissingGiveNothingAndSayWhy) {
    StandInTools tools;
    desktop::DesktopSession hyprland;
    // The signature alone, with no Wayland display set, is enough for hyprctl to be asked.
    hyprland.hyprlandSignature = QStringLiteral("sig");
    struct Case {
        const char* name;
        QByteArray script; // empty: no hyprctl at all
        const char* said;
    } const cases[] = {
        {"missing", "", "hyprctl is not installed."},
        {"failing", "echo 'HYPRLAND_INSTANCE_SIGNATURE was set, but no socket' >&2\nexit 1\n",
         "hyprctl monitors -j failed: HYPRLAND_INSTANCE_SIGNATURE was set, but no socket"},
        {"not JSON", "echo ok\n", "The compositor named no active output."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QDir::homePath() + QStringLiteral("/stand-ins/hyprctl"));
        if (!c.script.isEmpty())
            tools.Add(QStringLiteral("hyprctl"), c.script);
        QString error;
        EXPECT_TRUE(desktop::CompositorOutputs(hyprland, &error).empty());
        // The whole message is compared: for the failing tool it is the command followed by its
        // stderr without the newline echo adds. The "not JSON" script exits with 0, so its error
        // is about the reply and not about the tool.
        EXPECT_EQ(error, QString::fromUtf8(c.said));
    }
    desktop::DesktopSession nothing;
    QString error;
    EXPECT_TRUE(desktop::CompositorOutputs(nothing, &error).empty());
    EXPECT_EQ(error, QStringLiteral("No Wayland compositor runs."));
}

} // namespace
