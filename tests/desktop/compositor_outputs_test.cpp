// The outputs a compositor tells: sway over its IPC socket, Hyprland and other wlroots
// compositors through their tools, GNOME's Mutter over the session bus. Each parser gets its
// compositor's own answer, with disabled outputs among the enabled ones. sway refuses to start
// as root and Hyprland is not packaged for Debian 12, so stand-ins answer with replies in the
// compositors' own formats; wlr-randr needs a compositor, so a stand-in replaces it too.
#include "desktop/compositor_outputs.h"
#include "desktop/mutter_outputs.h"
#include "fake_sway.h"
#include "support/qt_printers.h"
#include "support/scoped_env.h"
#include "support/session_bus.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QProcess>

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

// As `hyprctl monitors all -j` names them, the disabled one too.
constexpr char kHyprlandMonitors[] = R"([
  {"id": 0, "name": "eDP-1", "width": 2560, "height": 1600, "x": 0, "y": 0, "scale": 1.25,
   "transform": 0, "focused": false, "disabled": false},
  {"id": 1, "name": "HDMI-A-1", "width": 1280, "height": 1024, "x": 2048, "y": 0, "scale": 1.0,
   "transform": 3, "focused": true, "disabled": false},
  {"id": 2, "name": "DP-1", "width": 1920, "height": 1080, "x": 0, "y": 0, "scale": 1.0,
   "transform": 0, "focused": false, "disabled": true}
])";

// The current mode comes second in HEADLESS-1's list, so a parser that takes the first mode gets
// 800x600 and fails. HEADLESS-2 has a current mode although it is disabled: the state must come
// from "enabled", not from the modes.
constexpr char kWlrRandrJson[] = R"([
  {"name": "HEADLESS-1", "enabled": true, "transform": "normal", "scale": 1.0,
   "position": {"x": 10, "y": 20},
   "modes": [{"width": 800, "height": 600, "current": false},
             {"width": 1024, "height": 600, "current": true}]},
  {"name": "HEADLESS-2", "enabled": false, "modes": [{"width": 640, "height": 480, "current": true}]}
])";

// The raw string needs its own delimiter, since the quoted descriptions contain a bracket followed
// by a quote, which would end a plain R"( literal early. The values cover a negative position, a
// fractional scale, a flipped and turned transform, and a mode whose note holds both "preferred"
// and "current".
constexpr char kWlrRandrText[] = R"text(HEADLESS-1 "Headless output 1 (HEADLESS-1)"
  Enabled: yes
  Modes:
    1280x720 px, 60.000000 Hz (preferred)
    1366x768 px, 60.000000 Hz (current)
  Position: -768,0
  Transform: flipped-270
  Scale: 1.500000
HEADLESS-2 "Headless output 2 (HEADLESS-2)"
  Enabled: no
  Modes:
    640x480 px, 60.000000 Hz (preferred, current)
)text";

// One row of an expected answer. The size is in pixels with the turn already applied, so a mode of
// 1366x768 under flipped-270 is written 768x1366. In a disabled row only the name and the state
// count.
struct Expected {
    const char* name;
    bool enabled;
    QSize size;
    QPoint position;
    qreal scale;
};

// Compares index by index, so the rows must stand in the order in which the compositor lists its
// outputs.
void ExpectOutputs(const std::vector<CompositorOutput>& outputs,
                   const std::vector<Expected>& expected) {
    // Stops the loop from reading past the end of a shorter answer. A failed ASSERT returns from
    // this helper only: the calling test goes on with its next line.
    ASSERT_EQ(outputs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Names the output in the message of any failure below, as the index alone would not.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(outputs[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(outputs[i].enabled, expected[i].enabled);
        // Nothing is asked of a disabled output's size, position or scale; the empty values and
        // the 1.0 in the tables only fill the row.
        if (!expected[i].enabled)
            continue;
        EXPECT_EQ(outputs[i].size, expected[i].size);
        EXPECT_EQ(outputs[i].position, expected[i].position);
        EXPECT_DOUBLE_EQ(outputs[i].scale, expected[i].scale);
    }
}

// DP-2 tells the mode from the rect: its mode of 3840x2160 turned by 90 gives 2160x3840 pixels,
// while its rect is half that, 1080x1920, because of the scale of 2. The size must come from the
// former and the position from the latter.
const std::vector<Expected> kSwayExpected = {{"HDMI-A-1", true, {1920, 1080}, {0, 0}, 1.0},
                                             {"DP-2", true, {2160, 3840}, {1920, 0}, 2.0},
                                             {"DP-3", false, {}, {}, 1.0}};
// Transform 3 swaps the sides of HDMI-A-1, 1280x1024 to 1024x1280. Its x of 2048 is eDP-1's width
// in logical units, 2560 / 1.25, and is passed on as it is.
const std::vector<Expected> kHyprlandExpected = {{"eDP-1", true, {2560, 1600}, {0, 0}, 1.25},
                                                 {"HDMI-A-1", true, {1024, 1280}, {2048, 0}, 1.0},
                                                 {"DP-1", false, {}, {}, 1.0}};
const std::vector<Expected> kWlrRandrJsonExpected = {
    {"HEADLESS-1", true, {1024, 600}, {10, 20}, 1.0}, {"HEADLESS-2", false, {}, {}, 1.0}};
const std::vector<Expected> kWlrRandrTextExpected = {
    {"HEADLESS-1", true, {768, 1366}, {-768, 0}, 1.5}, {"HEADLESS-2", false, {}, {}, 1.0}};

// Runs the four parsers directly on their texts, with no process or socket between, so a failure
// here lies in the parsing or in the choice of the primary output.
TEST(CompositorOutputs, EachAnswerGivesEveryOutputWithItsStateInPixelsAsShown) {
    struct Case {
        const char* format;
        std::vector<CompositorOutput> outputs;
        // A reference to one of the tables above, which outlive the array.
        const std::vector<Expected>& expected;
        // For sway and Hyprland this is the focused output, which is not the first in the list, so
        // picking the first one fails. The wlr-randr replies mark no focus and have a single
        // enabled output.
        const char* primary;
    } const cases[] = {
        {"sway", desktop::SwayOutputsFromJson(kSwayOutputs), kSwayExpected, "DP-2"},
        {"hyprctl", desktop::HyprlandOutputsFromJson(kHyprlandMonitors), kHyprlandExpected,
         "HDMI-A-1"},
        {"wlr-randr --json", desktop::WlrRandrOutputsFromJson(kWlrRandrJson), kWlrRandrJsonExpected,
         "HEADLESS-1"},
        {"wlr-randr", desktop::WlrRandrOutputsFromText(kWlrRandrText), kWlrRandrTextExpected,
         "HEADLESS-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ExpectOutputs(c.outputs, c.expected);
        // The disabled outputs are never among those a picture is made for.
        const desktop::CompositorOutputs answer{c.outputs, {}};
        const auto primary = desktop::PrimaryOutput(answer.Enabled());
        // Must hold before the result is dereferenced below.
        ASSERT_TRUE(primary);
        EXPECT_EQ(primary->name, QString::fromLatin1(c.primary));
        // Holds because each table has exactly one disabled row; a table with none or two would
        // need another count.
        EXPECT_EQ(answer.Enabled().size(), c.expected.size() - 1);
    }
}

TEST(CompositorOutputs, TextThatIsNoReplyGivesNoOutputs) {
    // In turn: nothing, an object where a list is due, a list of things that are not objects,
    // plain words, and an entry with only a name. The last must not be taken for a disabled
    // output. Each text also goes to the parser of plain listings.
    for (const char* text : {"", "{}", "[1, 2]", "not json", "[{\"name\": \"X\"}]"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(desktop::SwayOutputsFromJson(text).empty());
        EXPECT_TRUE(desktop::HyprlandOutputsFromJson(text).empty());
        EXPECT_TRUE(desktop::WlrRandrOutputsFromJson(text).empty());
        EXPECT_TRUE(desktop::WlrRandrOutputsFromText(text).empty());
    }
    // With no outputs there is no primary one, and the result tests false.
    EXPECT_FALSE(desktop::PrimaryOutput({}));
}

TEST(CompositorOutputs, SwayIsAskedOverItsSocket) {
    testsupport::FakeSway sway(kSwayOutputs);
    desktop::DesktopSession session;
    session.swaySocket = sway.path();
    // Set beside the socket to show that the socket is preferred: a session with only this display
    // is asked through wlr-randr.
    session.waylandDisplay = QStringLiteral("wayland-1");
    const desktop::CompositorOutputs answer = desktop::AskCompositorOutputs(session);
    sway.Join();
    EXPECT_EQ(sway.receivedType(), desktop::kSwayGetOutputs);
    ExpectOutputs(answer.outputs, kSwayExpected);
    EXPECT_TRUE(answer.error.isEmpty()) << answer.error.toStdString();
}

// A folder of stand-in tools put first on PATH for the life of the object.
class StandInTools {
public:
    // The old PATH is read before the new one is set and stays behind the folder, so the scripts
    // still find tools such as cat.
    StandInTools() : m_folder(QDir::homePath() + QStringLiteral("/stand-ins")) {
        QDir().mkpath(m_folder);
        m_path.emplace("PATH", (m_folder + u':' + qEnvironmentVariable("PATH")).toUtf8());
    }
    // A shell script `name` that runs `body` (the arguments in "$@").
    void Add(const QString& name, const QByteArray& body) {
        const QString path = m_folder + u'/' + name;
        testsupport::WriteFile(path, "#!/bin/sh\n" + body);
        // Without the execute bit the script could not be started from PATH.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QString m_folder;
    // Optional so that it can be built in the constructor's body, once the folder exists.
    std::optional<testsupport::ScopedEnv> m_path;
};

// Makes a script body that prints the reply only when its arguments, joined by spaces, are the
// expected ones, and otherwise exits with 3. For "--json" the check reads [ "$*" = "--json" ]; an
// empty string stands for no arguments. The quoted 'EOF' keeps the shell from expanding anything
// in the reply, which must have no line that is just EOF.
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
    ExpectOutputs(desktop::AskCompositorOutputs(hyprland).outputs, kHyprlandExpected);

    // With neither a sway socket nor a Hyprland signature, the Wayland display alone leads to
    // wlr-randr.
    desktop::DesktopSession wlroots;
    wlroots.waylandDisplay = QStringLiteral("wayland-1");
    tools.Add(QStringLiteral("wlr-randr"), Answer("--json", kWlrRandrJson));
    ExpectOutputs(desktop::AskCompositorOutputs(wlroots).outputs, kWlrRandrJsonExpected);
    // A wlr-randr without --json (Debian 12's 0.2.0): its plain listing.
    tools.Add(QStringLiteral("wlr-randr"),
              "[ $# -eq 0 ] || { echo \"wlr-randr: unrecognized option '$1'\" >&2; exit 1; }\n" +
                  Answer("", kWlrRandrText));
    // One call has to run the tool twice: --json ends with exit code 1, then a run without
    // arguments prints the listing. The expected size and scale differ from the JSON reply's, so
    // an answer kept from the call before would fail.
    ExpectOutputs(desktop::AskCompositorOutputs(wlroots).outputs, kWlrRandrTextExpected);
}

TEST(CompositorOutputs, ToolsThatFailOrAreMissingGiveNothingAndSayWhy) {
    StandInTools tools;
    desktop::DesktopSession hyprland;
    hyprland.hyprlandSignature = QStringLiteral("sig");
    struct Case {
        const char* name;
        QByteArray script; // empty: no hyprctl at all
        // The whole error text. It carries the tool's own words, from stderr with the exit code
        // when it fails and from stdout when it succeeds with something unreadable, without the
        // final line break.
        const char* said;
    } const cases[] = {
        {"missing", "", "hyprctl is not installed or cannot be run."},
        {"failing", "echo 'HYPRLAND_INSTANCE_SIGNATURE was set, but no socket' >&2\nexit 1\n",
         "hyprctl failed (exit code 1): HYPRLAND_INSTANCE_SIGNATURE was set, but no socket"},
        {"not JSON", "echo ok\n", "Hyprland named no monitor: ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the script of the case before, so that an empty script really means no
        // hyprctl in the folder. The path repeats the one StandInTools builds, and the two must
        // change together.
        QFile::remove(QDir::homePath() + QStringLiteral("/stand-ins/hyprctl"));
        if (!c.script.isEmpty())
            tools.Add(QStringLiteral("hyprctl"), c.script);
        const desktop::CompositorOutputs answer = desktop::AskCompositorOutputs(hyprland);
        EXPECT_TRUE(answer.outputs.empty());
        EXPECT_EQ(answer.error, QString::fromUtf8(c.said));
    }
    // A session with no field set gives no one to ask, which has an error of its own.
    desktop::DesktopSession nothing;
    const desktop::CompositorOutputs answer = desktop::AskCompositorOutputs(nothing);
    EXPECT_TRUE(answer.outputs.empty());
    EXPECT_EQ(answer.error, QStringLiteral("No known desktop or compositor runs."));
}

// GNOME's monitors from a stand-in for Mutter's display configuration that answers in Mutter's
// own signature: the monitor no logical monitor holds is disabled, a turned one is turned, and
// in the layout mode that places the logical monitors in pixels their places are made logical.
TEST(CompositorOutputs, MutterIsAskedOnTheSessionBus) {
    testsupport::SessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    desktop::DesktopSession gnome = desktop::DesktopSession::From("GNOME", {}, {});
    const struct {
        const char* name;
        // One argument for each monitor: connector, mode, position, scale and role, then
        // optionally a transform. "eDP-1:1920x1200:3200,0:1:secondary:1" is turned, hence
        // 1200x1920 below; its x is DP-1's 1280 plus that monitor's logical width, 3840 / 2. "off"
        // makes a monitor that no logical monitor holds.
        QStringList arguments;
        std::vector<Expected> expected;
        const char* primary;
    } cases[] = {
        {"logical",
         {"HDMI-1:1280x1024:0,0:1:secondary", "DP-1:3840x2160:1280,0:2:primary",
          "DP-2:1920x1080:0,0:1:off", "eDP-1:1920x1200:3200,0:1:secondary:1"},
         {{"HDMI-1", true, {1280, 1024}, {0, 0}, 1.0},
          {"DP-1", true, {3840, 2160}, {1280, 0}, 2.0},
          {"DP-2", false, {}, {}, 1.0},
          {"eDP-1", true, {1200, 1920}, {3200, 0}, 1.0}},
         "DP-1"},
        {"physical",
         {"--physical", "DP-1:2880x1620:0,0:1.5:primary", "HDMI-1:1920x1080:2880,0:1:secondary"},
         {{"DP-1", true, {2880, 1620}, {0, 0}, 1.5},
          {"HDMI-1", true, {1920, 1080}, {2880, 0}, 1.0}},
         "DP-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess mutter;
        mutter.start(QStringLiteral(FAKE_MUTTER_PATH), c.arguments);
        ASSERT_TRUE(mutter.waitForReadyRead(30000)) << mutter.readAllStandardError().toStdString();
        const desktop::CompositorOutputs answer = desktop::AskCompositorOutputs(gnome);
        EXPECT_TRUE(answer.error.isEmpty()) << answer.error.toStdString();
        ExpectOutputs(answer.outputs, c.expected);
        const auto primary = desktop::PrimaryOutput(answer.Enabled());
        ASSERT_TRUE(primary);
        EXPECT_EQ(primary->name, QString::fromLatin1(c.primary));
        mutter.kill();
        mutter.waitForFinished();
    }

    // Another form of answer, or none at all: no outputs, and why.
    QProcess other;
    // The monitor itself is described as in the cases above, so only the form of the answer can be
    // the cause of the error. The "u" in the message is the D-Bus signature that came instead.
    other.start(QStringLiteral(FAKE_MUTTER_PATH), {"--unknown-form", "DP-1:640x480:0,0:1:primary"});
    ASSERT_TRUE(other.waitForReadyRead(30000));
    desktop::CompositorOutputs answer = desktop::AskCompositorOutputs(gnome);
    EXPECT_TRUE(answer.outputs.empty());
    EXPECT_EQ(answer.error,
              QStringLiteral("Mutter's display configuration answered in an unknown form (u)."));
    other.kill();
    other.waitForFinished();
    answer = desktop::AskCompositorOutputs(gnome);
    EXPECT_TRUE(answer.outputs.empty());
    // Only the presence of a reason is checked here, not its wording.
    EXPECT_FALSE(answer.error.isEmpty());
}

} // namespace
