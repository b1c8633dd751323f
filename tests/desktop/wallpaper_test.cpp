// The desktop wallpaper backends: which desktop is detected, and what each backend sends.
#include "desktop/desktop_choice.h"
#include "desktop/desktop_wallpaper.h"
#include "desktop/pcmanfm_desktops.h"
#include "desktop/wallpaper_files.h"
#include "desktop/wallpaper_gsettings.h"
#include "desktop/wallpaper_kde.h"
#include "desktop/wallpaper_sway.h"
#include "desktop/wallpaper_x11.h"
#include "desktop/wallpaper_xfce.h"
#include "fake_sway.h"
#include "support/qt_printers.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace desktop;

namespace {

// ---- Which desktop runs -------------------------------------------------------------------

struct DetectionCase {
    // Goes into DesktopSession::From as XDG_CURRENT_DESKTOP and may be a list parted by colons.
    // "ubuntu:GNOME" must still give GNOME, and ":::", which holds no names, must count as no
    // match.
    const char* currentDesktop;
    const char* sessionDesktop;
    // DESKTOP_SESSION, which may be a whole path: "/usr/share/xsessions/xfce" must give XFCE just
    // as "xfce" would.
    const char* session;
    // SWAYSOCK. It isn't an argument of DesktopSession::From, so the test sets it on the session
    // afterwards.
    const char* swaySocket;
    const char* expected; // the way's name, or "" for none
};

// Every row holds the four values a login session would set and the way they must lead to. A new
// desktop needs a row here, and its place in the order of precedence shows in rows that set
// several values at once, such as GNOME with a sway socket.
TEST(DesktopDetection, PicksTheWayFromTheSessionVariables) {
    const DetectionCase cases[] = {
        {"GNOME", "", "", "", "GNOME"},
        {"ubuntu:GNOME", "ubuntu", "ubuntu", "", "GNOME"},
        {"Budgie:GNOME", "", "", "", "GNOME"},
        {"Unity", "", "", "", "GNOME"},
        {"Pantheon", "pantheon", "", "", "GNOME"},
        {"pop:GNOME", "pop", "pop", "", "GNOME"},
        {"GNOME-Flashback:GNOME", "", "", "", "GNOME"},
        {"KDE", "", "plasma", "", "KDE Plasma"},
        {"kde", "", "", "", "KDE Plasma"},
        {"XFCE", "", "xfce", "", "XFCE"},
        {"X-Cinnamon", "", "cinnamon", "", "Cinnamon"},
        {"MATE", "", "mate", "", "MATE"},
        {"sway", "", "", "/run/user/1000/sway-ipc.sock", "sway"},
        // Nothing in XDG_CURRENT_DESKTOP: the session's names, then a sway socket.
        {"", "plasma", "", "", "KDE Plasma"},
        {"", "", "plasma", "", "KDE Plasma"},
        {"", "", "/usr/share/xsessions/xfce", "", "XFCE"},
        {"", "", "", "/run/user/1000/sway-ipc.1000.42.sock", "sway"},
        // A known name wins over the socket of a sway left running elsewhere.
        {"GNOME", "", "", "/run/user/1000/sway-ipc.sock", "GNOME"},
        // Unknown desktops and none at all: the X11 root window.
        {"i3", "i3", "i3", "", ""},
        {"Deepin", "deepin", "", "", ""},
        {"", "", "", "", ""},
        {":::", "", "", "", ""},
    };
    for (const DetectionCase& c : cases) {
        DesktopSession session =
            DesktopSession::From(QString::fromUtf8(c.currentDesktop),
                                 QString::fromUtf8(c.sessionDesktop), QString::fromUtf8(c.session));
        session.swaySocket = QString::fromUtf8(c.swaySocket);
        // Null means that no way fits. The comparison below turns null into an empty QString,
        // which equals the table's "", so rows without a way need no branch of their own.
        const DesktopWay* way = ChooseDesktopWay(session);
        EXPECT_EQ(way ? way->name : QString(), QString::fromUtf8(c.expected))
            << "XDG_CURRENT_DESKTOP=" << c.currentDesktop
            << " XDG_SESSION_DESKTOP=" << c.sessionDesktop << " DESKTOP_SESSION=" << c.session
            << " SWAYSOCK=" << c.swaySocket;
    }
}

// Described() gives the text for people, so the session's own spelling stays: "Deepin" keeps its
// capital although detection itself ignores case ("kde" is found as KDE Plasma above).
TEST(DesktopDetection, NamesTheDesktopAsTheSessionSpellsIt) {
    EXPECT_EQ(DesktopSession::From("Deepin", "", "").Described(), QStringLiteral("Deepin"));
    // Just the last part of a session path is used as the name, again with its case kept.
    EXPECT_EQ(DesktopSession::From("", "", "/usr/share/xsessions/Enlightenment").Described(),
              QStringLiteral("Enlightenment"));
    EXPECT_EQ(DesktopSession{}.Described(), QStringLiteral("no named desktop"));
    DesktopSession wayland;
    // With no names set, a Wayland display alone changes the answer from "no named desktop" to an
    // unnamed compositor.
    wayland.waylandDisplay = QStringLiteral("wayland-1");
    EXPECT_EQ(wayland.Described(), QStringLiteral("an unnamed Wayland compositor"));
}

// The names here are those of the backends, finer than the ways above: GNOME, Cinnamon and MATE
// all go through GSettings but must each come with their own schema, and LXQt and LXDE with
// different pcmanfm programs.
TEST(DesktopDetection, FactoryGivesTheNamedFacilityOrNothing) {
    const struct {
        const char* currentDesktop;
        const char* name;
    } cases[] = {
        {"GNOME", "GSettings org.gnome.desktop.background"},
        {"X-Cinnamon", "GSettings org.cinnamon.desktop.background"},
        {"MATE", "GSettings org.mate.background"},
        {"KDE", "org.kde.PlasmaShell"},
        {"XFCE", "xfconf xfce4-desktop"},
        {"LXQt", "pcmanfm-qt"},
        {"LXDE", "pcmanfm"},
        {"LXDE-pi", "pcmanfm"},
        {"sway", "sway IPC"},
    };
    for (const auto& c : cases) {
        // No socket is set here, not even for "sway": the desktop's name has to be enough to pick
        // a backend.
        const auto desktop = CreateDesktopWallpaper(
            DesktopSession::From(QString::fromUtf8(c.currentDesktop), {}, {}));
        // An assertion rather than an expectation, as the next line dereferences the pointer.
        ASSERT_TRUE(desktop) << c.currentDesktop;
        EXPECT_EQ(desktop->Name(), QString::fromUtf8(c.name));
    }
    // A session that nothing identifies gives null instead of the root window. That backend has a
    // factory function of its own, so a caller that wants it as the last resort must ask for it.
    EXPECT_FALSE(CreateDesktopWallpaper(DesktopSession{}));
    EXPECT_EQ(CreateRootWindowWallpaper(DesktopSession{})->Name(),
              QStringLiteral("X11 root window"));
}

// ---- What the backends send ---------------------------------------------------------------

// Undoes JavaScriptStringLiteral's escapes; empty when the literal holds a raw quote,
// backslash or line break (that is, when a path could break out of it).
QString DecodeLiteral(const QString& literal) {
    // The length is checked first because a lone quote both starts and ends with a quote and would
    // otherwise pass as a literal.
    if (literal.size() < 2 || !literal.startsWith(u'"') || !literal.endsWith(u'"'))
        return QString();
    QString text;
    // Walks the characters between the outer quotes, so i stops at size - 2 and the closing quote
    // isn't taken for a raw one.
    for (qsizetype i = 1; i + 1 < literal.size(); ++i) {
        const QChar c = literal[i];
        // U+2028 counts as a line break here, since older JavaScript engines end a line at it
        // inside a string. The apostrophe is refused too, so a literal must escape it even though
        // it is wrapped in double quotes.
        if (c == u'"' || c == u'\'' || c == u'\n' || c == u'\r' || c.unicode() == 0x2028)
            return QString();
        if (c == u'\\') {
            if (literal.mid(i + 1, 1) != u"u")
                return QString();
            text += QChar(static_cast<char16_t>(literal.mid(i + 2, 4).toUShort(nullptr, 16)));
            // Together with the loop's own ++i this passes six characters: the backslash, the u
            // and four digits.
            i += 5;
            continue;
        }
        text += c;
    }
    return text;
}

// A later pcmanfm desktop's file gets our picture for each workspace in its desktop group;
// the icons' places and its other settings stay as they were.
TEST(PcmanfmDesktopItems, ThePictureGoesToEachWorkspaceAndTheRestStays) {
    // The three files differ in what must survive. A missing file gets the group alone; pcmanfm's
    // own loses its old wallpaper keys but keeps desktop_bg and the trash can's place; in the
    // last, a group header that begins like a wallpaper key must be left as a header, with our
    // group put before it.
    const struct {
        const char* name;
        QString before, after;
    } cases[] = {
        {"a new file", QString(),
         "[*]\nwallpaper_mode=stretch\nwallpaper_common=0\nwallpapers_configured=2\n"
         "wallpaper0=/p/a b.png\nwallpaper1=/p/a b.png\n"},
        {"pcmanfm's own",
         "[*]\nwallpaper_mode=color\nwallpaper_common=1\nwallpaper=/old.jpg\n"
         "desktop_bg=#000000\nwallpapers_configured=1\nwallpaper0=/old.jpg\n\n"
         "[trash-can:///]\nx=10\ny=20\n",
         "[*]\nwallpaper_mode=stretch\nwallpaper_common=0\nwallpapers_configured=2\n"
         "wallpaper0=/p/a b.png\nwallpaper1=/p/a b.png\ndesktop_bg=#000000\n\n"
         "[trash-can:///]\nx=10\ny=20\n"},
        {"icons only", "[wallpaper=1.desktop]\nx=1\n",
         "[*]\nwallpaper_mode=stretch\nwallpaper_common=0\nwallpapers_configured=2\n"
         "wallpaper0=/p/a b.png\nwallpaper1=/p/a b.png\n[wallpaper=1.desktop]\nx=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two workspaces, so wallpapers_configured=2 and the entries wallpaper0 and wallpaper1,
        // numbered from 0.
        const QString after = WithPicturePerWorkspace(c.before, QStringLiteral("/p/a b.png"), 2);
        EXPECT_EQ(after, c.after);
        // Once written, the file stays as it is.
        EXPECT_EQ(WithPicturePerWorkspace(after, QStringLiteral("/p/a b.png"), 2), after);
    }
    // A path as GLib's key files read it back.
    EXPECT_TRUE(WithPicturePerWorkspace({}, QStringLiteral(" /x\\y\nz"), 1)
                    .contains(QStringLiteral("wallpaper0=\\s/x\\\\y\\nz\n")));
}

// Each path tries another way out of a string literal: quotes, a backslash, a call placed after a
// closing quote, line breaks. The last one checks that letters outside ASCII survive.
TEST(PlasmaScript, PathsBecomeStringLiteralsThatCannotEndEarly) {
    const QString paths[] = {
        QStringLiteral("/home/ann/plain.bmp"),
        QStringLiteral("/home/ann/with space/Vantrel Orbilune Wallpaper 00000001.bmp"),
        QStringLiteral("/home/o'neil/\"quoted\"/back\\slash.bmp"),
        QStringLiteral("/home/ann/\"); killAll(); (\".bmp"),
        QStringLiteral("/home/ann/line\nbreak\u2028.bmp"),
        QStringLiteral("/home/jürgen/日本/Ærø.jpg"),
    };
    for (const QString& path : paths) {
        const QString literal = JavaScriptStringLiteral(path);
        // One comparison checks two things. A raw quote or line break makes DecodeLiteral return
        // an empty string, which differs from every path here, and a wrong escape decodes to
        // another text.
        EXPECT_EQ(DecodeLiteral(literal), path) << literal.toStdString();
    }
}

// What Plasma's desktops got from the script, run by node with Plasma's calls stubbed: each
// desktop (of the screen that `screens` places, or of none) with the plugin, configuration
// group and entries written to it. Empty when node did not run it.
QJsonArray RunPlasmaScript(const QString& script, const QJsonArray& desktopScreens,
                           const QJsonArray& screens) {
    // The stubs go before the script and the printing of results after it. The script is joined on
    // after arg() has run, so a percent sign in a path can't be taken for a placeholder. A desktop
    // on screen -1 finds no entry in __screens, and screenGeometry gives undefined for it.
    const QString harness =
        QStringLiteral("var __screens = %1;\n"
                       "var __desktops = %2.map(function (s) {\n"
                       "    return {screen: s, config: {}, writeConfig: function (k, v) {\n"
                       "        this.config[this.currentConfigGroup.join('/') + '/' + k] = v; }};\n"
                       "});\n"
                       "function desktops() { return __desktops; }\n"
                       "function screenGeometry(i) {\n"
                       "    var r = __screens[i];\n"
                       "    return r ? {x: r[0], y: r[1], width: r[2], height: r[3]} : undefined;\n"
                       "}\n")
            .arg(QString::fromUtf8(QJsonDocument(screens).toJson(QJsonDocument::Compact)),
                 QString::fromUtf8(QJsonDocument(desktopScreens).toJson(QJsonDocument::Compact))) +
        script +
        QStringLiteral("\nconsole.log(JSON.stringify(__desktops.map(function (d) {\n"
                       "    return [d.wallpaperPlugin, d.config]; })));\n");
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("script.js")));
    if (!file.open(QIODevice::WriteOnly) || file.write(harness.toUtf8()) < 0)
        return {};
    // Closing writes out what QFile still buffers; node would otherwise read a file that is cut
    // short or empty.
    file.close();
    QProcess node;
    // Node's error output goes straight to the test's own, so a script that throws shows why,
    // while stdout holds nothing but the JSON.
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node.start(QStringLiteral("node"), {file.fileName()});
    // A node that can't start also ends here, since waitForFinished is false then. The empty array
    // returned fails the caller's check of the size.
    if (!node.waitForFinished(60000) || node.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(node.readAllStandardOutput()).array();
}

TEST(PlasmaScript, EachDesktopGetsThePictureOfTheMonitorWhereItsScreenLies) {
    // Skipped rather than failed without node, because RunPlasmaScript would give an empty array,
    // which looks the same as a broken script.
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        GTEST_SKIP() << "node is not installed (scripts/install-deps.sh installs nodejs)";
    // Quotes in this path and a call in the next take the escaping through a real JavaScript
    // engine, beyond the round trip tested above.
    const QString left = QStringLiteral("/home/ann/a \"b\"/left.bmp");
    const QString right = QStringLiteral("/home/ann/\"); killAll(); (\"/right.bmp");
    const std::vector<MonitorPicture> monitors = {{"DP-1", QRect(0, 0, 1920, 1080), left},
                                                  {"HDMI-1", QRect(1920, 200, 1280, 1024), right}};
    // Cases name these by index. 0 and 1 match the two monitors, 2 starts at x 5000 where no
    // monitor lies, and 3 is the right half of screen 0.
    const QJsonArray screens = {QJsonArray{0, 0, 1920, 1080}, QJsonArray{1920, 200, 1280, 1024},
                                QJsonArray{5000, 0, 800, 600}, QJsonArray{960, 0, 960, 1080}};
    // One output split into two monitors, and the output's own picture after theirs.
    const QString output = QStringLiteral("/home/ann/output.png");
    const QString half = QStringLiteral("/home/ann/half.bmp");
    // The order matters to the test. Screen 0 starts at the same corner as LEFT, yet must get
    // DP-1's picture; screen 3 lies inside both RIGHT and DP-1, yet must get RIGHT's. Going by the
    // corner, by containment or by the first entry alone would fail one of them.
    const std::vector<MonitorPicture> split = {{"LEFT", QRect(0, 0, 960, 1080), left},
                                               {"RIGHT", QRect(960, 0, 960, 1080), half},
                                               {"DP-1", QRect(0, 0, 1920, 1080), output}};
    struct Case {
        const char* name;
        std::vector<MonitorPicture> monitors;
        QJsonArray desktopScreens;
        QStringList pictures; // each desktop's, in order
    } const cases[] = {
        {"one picture for every desktop", {}, {0, 1, -1}, {left, left, left}},
        {"each screen its monitor's", monitors, {1, 0}, {right, left}},
        // A screen no monitor holds, and a desktop on no screen: the primary's.
        {"unknown screens get the first", monitors, {2, -1, 1}, {left, left, right}},
        // A screen that is the whole output, and one that is a monitor of it.
        {"a split output's screen gets its own", split, {0, 3}, {output, half}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is the picture for desktops that no monitor claims. With an empty
        // monitor list, as in the first case, it goes to all of them.
        const QJsonArray desktops =
            RunPlasmaScript(PlasmaWallpaperScript(left, c.monitors), c.desktopScreens, screens);
        // Stops the test when node gave nothing, before the loop indexes into c.pictures with a
        // count that doesn't fit.
        ASSERT_EQ(desktops.size(), c.pictures.size());
        for (qsizetype i = 0; i < desktops.size(); ++i) {
            const QJsonArray desktop = desktops[i].toArray();
            const QJsonObject config = desktop[1].toObject();
            EXPECT_EQ(desktop[0].toString(), QStringLiteral("org.kde.image"));
            // Image and FillMode and nothing else: a script that wrote to a further group or key
            // would show here.
            EXPECT_EQ(config.size(), 2);
            // The entry must be a file URL, as toLocalFile() gives an empty string for a plain
            // path. It also undoes percent escapes, so the comparison is with the path as the file
            // system knows it.
            EXPECT_EQ(
                QUrl(config[QStringLiteral("Wallpaper/org.kde.image/General/Image")].toString())
                    .toLocalFile(),
                c.pictures[i])
                << i;
            // The default of -1 keeps a missing or non-numeric entry from passing as 0.
            EXPECT_EQ(config[QStringLiteral("Wallpaper/org.kde.image/General/FillMode")].toInt(-1),
                      0);
        }
    }
}

TEST(PlasmaScript, DumpListsTheImageWallpaperEntries) {
    // Two things must stay out of the dump: the wallpaperplugin line, which belongs to the
    // containment itself, and the second containment's group, which is for another plugin.
    const QString appletsrc =
        QStringLiteral("[Containments][1]\nwallpaperplugin=org.kde.image\n\n"
                       "[Containments][1][Wallpaper][org.kde.image][General]\nFillMode=0\nImage="
                       "file:///a b.bmp\n\n"
                       "[Containments][2][Wallpaper][org.kde.color][General]\nColor=0,0,0\n");
    EXPECT_EQ(
        PlasmaWallpaperEntries(appletsrc),
        (QStringList{
            QStringLiteral("[Containments][1][Wallpaper][org.kde.image][General] FillMode: 0."),
            QStringLiteral(
                "[Containments][1][Wallpaper][org.kde.image][General] Image: file:///a b.bmp.")}));
}

// The last-image properties decide which backdrops are written. Monitor eDP-1 has no image-style
// in the list and must get one all the same, while its color-style and the settings outside the
// backdrops are left alone.
TEST(XfconfChanges, EveryExistingLastImageGetsThePictureAndTheStretchedStyle) {
    const QStringList existing = {
        QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/last-image"),
        QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/image-style"),
        QStringLiteral("/backdrop/screen0/monitoreDP-1/workspace1/last-image"),
        QStringLiteral("/backdrop/screen0/monitoreDP-1/workspace1/color-style"),
        QStringLiteral("/backdrop/single-workspace-mode"),
        QStringLiteral("/desktop-icons/style"),
    };
    const QString path = QStringLiteral("/home/ann/Vantrel Orbilune Wallpaper 00000002.bmp");
    const auto changes = XfceWallpaperChanges(existing, path);
    // Order counts in this comparison: each last-image in the order listed, directly followed by
    // the style of the same workspace.
    const std::vector<std::pair<QString, QVariant>> expected = {
        {existing[0], path},
        {QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/image-style"),
         kXfceImageStyleStretched},
        {existing[2], path},
        {QStringLiteral("/backdrop/screen0/monitoreDP-1/workspace1/image-style"),
         kXfceImageStyleStretched},
    };
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(changes[1].second.typeId(), QMetaType::Int); // xfconf's int, not a string
    // The backdrops xfdesktop reads, listed after the channel's, are written once each.
    EXPECT_EQ(XfceWallpaperChanges(existing + QStringList{existing[2], existing[0]}, path),
              expected);
    // With no last-image there is nothing to derive a backdrop from, so the result is empty and no
    // property names are made up.
    EXPECT_TRUE(
        XfceWallpaperChanges({QStringLiteral("/backdrop/single-workspace-mode")}, path).empty());
}

TEST(GSettingsValues, FileUrisAreEscapedAndMateGetsThePlainPath) {
    // True asks for a URI. The space becomes %20, the # becomes %23 so that it doesn't start a
    // fragment, and Æ becomes its two UTF-8 bytes, %C3%86.
    EXPECT_EQ(GSettingsPictureValue(QStringLiteral("/home/ann/a b/Ærø #1.bmp"), true),
              QStringLiteral("file:///home/ann/a%20b/%C3%86r%C3%B8%20%231.bmp"));
    EXPECT_EQ(GSettingsPictureValue(QStringLiteral("/home/ann/a b/Ærø.bmp"), false),
              QStringLiteral("/home/ann/a b/Ærø.bmp"));
}

// GLib ends the process when g_settings_new is given a schema that isn't installed, so the backend
// has to find that out beforehand. Reaching the end of this test is part of what it proves.
TEST(GSettingsValues, MissingSchemaFailsTheStepWithoutEndingTheProcess) {
    GSettingsWallpaper desktop(
        {"org.example.not-installed", {QStringLiteral("picture-uri")}, true});
    const WallpaperStatus options = desktop.SetWallpaperOptions(WallpaperStyle::Stretch);
    EXPECT_FALSE(options.Ok());
    EXPECT_TRUE(options.reason.contains(QStringLiteral("not installed")));
    // Applying must fail as well, so a caller that passes over the failed options still learns
    // that nothing was set.
    EXPECT_FALSE(desktop.ApplyChanges().Ok());
    EXPECT_EQ(desktop.DumpState(),
              QStringList{QStringLiteral("Schema: org.example.not-installed is not installed.")});
}

// ---- sway IPC ------------------------------------------------------------------------------

TEST(SwayCommand, QuotesPathsAndOutputNamesForTheParserAndThePathExpansion) {
    // Two layers of quotes: the double ones are for sway's command parser, the single ones inside
    // them for the expansion of the path, which would otherwise split it at the space.
    EXPECT_EQ(SwayBackgroundCommand(QStringLiteral("/home/ann/a b/Ærø.bmp")),
              QByteArray("output * bg \"'/home/ann/a b/\xC3\x86r\xC3\xB8.bmp'\" stretch"));
    // Outside quotes, a semicolon or comma would end the command and let the rest of the path run
    // as another one.
    EXPECT_EQ(SwayBackgroundCommand(QStringLiteral("/tmp/x;exec rm,y.bmp")),
              QByteArray("output * bg \"'/tmp/x;exec rm,y.bmp'\" stretch"));
    // Each of these would end or change one of the two layers of quotes, or start an expansion or
    // a new line, so no command is made at all. An empty path is refused too.
    for (const char* refused : {"/home/o'neil/a.bmp", "/tmp/\"a\".bmp", "/tmp/a\\b.bmp",
                                "/tmp/$HOME.bmp", "/tmp/a\nb.bmp", ""})
        EXPECT_FALSE(SwayBackgroundCommand(QString::fromUtf8(refused))) << refused;
    // An output's name, quoted for the parser; "*" stands for every output.
    EXPECT_EQ(SwayBackgroundCommand(QStringLiteral("/p/a b.bmp"), QStringLiteral("HDMI-A-1")),
              QByteArray("output \"HDMI-A-1\" bg \"'/p/a b.bmp'\" stretch"));
    // The second name shows the reason: its quote would close the name early, and the rest would
    // read as a background command for every output.
    for (const char* refused : {"", "DP-1\" bg /x; output *", "DP-$1", "DP-'1", "DP\\1", "DP\n1"})
        EXPECT_FALSE(SwayBackgroundCommand(QStringLiteral("/p/a.bmp"), QString::fromUtf8(refused)))
            << refused;
}

TEST(SwayCommand, MessageIsMagicLengthTypeAndPayload) {
    const QByteArray message = SwayIpcMessage(kSwayRunCommand, "abc");
    // The header is 14 bytes: 6 of magic, 4 of length and 4 of type.
    ASSERT_EQ(message.size(), 14 + 3);
    EXPECT_EQ(message.left(6), QByteArray("i3-ipc"));
    // Running a command is type 0 in the i3 protocol, so starting type at 99 keeps the check from
    // passing on a value that was never copied.
    uint32_t length = 0, type = 99;
    // The protocol sends both numbers in the machine's own byte order, so a plain copy reads them.
    // memcpy also avoids a misaligned read, as offset 6 isn't a multiple of 4. The length counts
    // the payload alone: 3, not 17.
    std::memcpy(&length, message.constData() + 6, 4);
    std::memcpy(&type, message.constData() + 10, 4);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(type, kSwayRunCommand);
    EXPECT_EQ(message.mid(14), QByteArray("abc"));
}

// Returns its argument so that a test can make the picture and name it in one line. The sway tests
// need a real file, since SetWallpaper fails for a path that doesn't exist.
QString WriteSmallPicture(const QString& path) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "BMP");
    return path;
}

TEST(SwayIpc, SendsTheBackgroundCommandAndReadsTheResult) {
    const QString picture = WriteSmallPicture(QDir::homePath() + QStringLiteral("/a b/Ærø.bmp"));
    testsupport::FakeSway sway(R"([{"success": true}])");
    SwayWallpaper desktop(sway.path());
    ASSERT_TRUE(desktop.SetWallpaper(picture).Ok());
    const WallpaperStatus status = desktop.ApplyChanges();
    // Comes before the received type and payload are read, as those are filled in on the server's
    // side of the exchange.
    sway.Join();
    EXPECT_TRUE(status.Ok()) << status.reason.toStdString();
    EXPECT_EQ(sway.receivedType(), kSwayRunCommand);
    EXPECT_EQ(sway.receivedPayload(), *SwayBackgroundCommand(picture));
}

TEST(SwayIpc, RefusalsAndMissingSocketsFailWithTheReason) {
    const QString picture = WriteSmallPicture(QDir::homePath() + QStringLiteral("/p.bmp"));
    {
        // The reply is well formed but says that the command failed. The status must follow what
        // sway answered, not the fact that an answer came, and carry sway's own error text.
        testsupport::FakeSway sway(
            R"([{"success": false, "parse_error": true, "error": "Invalid syntax"}])");
        SwayWallpaper desktop(sway.path());
        ASSERT_TRUE(desktop.SetWallpaper(picture).Ok());
        const WallpaperStatus status = desktop.ApplyChanges();
        sway.Join();
        EXPECT_FALSE(status.Ok());
        EXPECT_TRUE(status.reason.contains(QStringLiteral("Invalid syntax")))
            << status.reason.toStdString();
    }
    // Choosing the picture succeeds without a server; the missing socket shows when the changes
    // are applied. Callers must therefore check both results.
    SwayWallpaper nowhere(QDir::homePath() + QStringLiteral("/no-such.sock"));
    ASSERT_TRUE(nowhere.SetWallpaper(picture).Ok());
    EXPECT_FALSE(nowhere.ApplyChanges().Ok());
    // Here the picture is what's missing, and that is reported at once, before a socket matters.
    EXPECT_FALSE(
        SwayWallpaper(QString()).SetWallpaper(QStringLiteral("/no/such/picture.bmp")).Ok());
}

// ---- X11 pixel formats ---------------------------------------------------------------------

TEST(X11Pixels, EncodesIntoTheServersLayout) {
    // The first pixel has a different value in each channel, so a swap of any two shows; pure red
    // and pure blue show which end of the word each lands on.
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0x12, 0x34, 0x56));
    image.setPixel(1, 0, qRgb(0xff, 0x00, 0x00));
    image.setPixel(2, 0, qRgb(0x00, 0x00, 0xff));
    {
        const QByteArray bytes = EncodeX11Image(image, X11PixelFormat{});
        // The default layout puts the least significant byte first: 0x00123456 becomes 56 34 12
        // 00, with the unused byte zero.
        EXPECT_EQ(bytes.toHex(), QByteArray("563412000000ff00ff000000"));
    }
    {
        // A server of the other byte order: each word most significant byte first.
        X11PixelFormat msb32{32, 32, true};
        EXPECT_EQ(EncodeX11Image(image, msb32).toHex(), QByteArray("0012345600ff0000000000ff"));
    }
    {
        X11PixelFormat msb24{24, 32, true};
        // Three bytes a pixel, most significant first, the row padded to 12 bytes.
        EXPECT_EQ(EncodeX11Image(image, msb24).toHex(), QByteArray("123456ff00000000ff000000"));
    }
    {
        // The masks leave 5, 6 and 5 bits, so the low bits are cut off: 0x12 >> 3 is 2, 0x34 >> 2
        // is 13, 0x56 >> 3 is 10. Six bytes of pixels are then filled up to a multiple of 32 bits.
        X11PixelFormat rgb565{16, 32, false, 0xf800, 0x07e0, 0x001f};
        // 0x12,0x34,0x56 → r 2, g 13, b 10 → 0x11aa; red 0xf800; blue 0x001f; padded to 8 bytes.
        EXPECT_EQ(EncodeX11Image(image, rgb565).toHex(), QByteArray("aa1100f81f000000"));
    }
}

// A picture with alpha shows as RGB32 shows it, its colours without their alpha, in the usual
// layout (worked in place) as in every other.
TEST(X11Pixels, APictureWithAlphaShowsAsItsRgb32CopyInEveryLayout) {
    // Alpha runs from opaque to fully transparent. The last pixel is the sharpest check: white
    // with alpha 0 must come out white, where blending or premultiplying would make it black.
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0x12, 0x34, 0x56, 0xFF));
    image.setPixel(1, 0, qRgba(0xFF, 0x80, 0x00, 0x80));
    image.setPixel(2, 0, qRgba(0x40, 0xC0, 0xFF, 0x01));
    image.setPixel(3, 0, qRgba(0xFF, 0xFF, 0xFF, 0x00));
    const QImage shown = image.convertToFormat(QImage::Format_RGB32);
    for (const X11PixelFormat& format :
         {X11PixelFormat{}, X11PixelFormat{32, 32, true}, X11PixelFormat{24, 32, false}}) {
        SCOPED_TRACE(testing::Message()
                     << format.bitsPerPixel << " bits, msb first " << format.msbFirst);
        // Equal bytes also mean that the alpha doesn't leak into the unused fourth byte of the
        // 32-bit layouts, which is zero for an RGB32 picture.
        EXPECT_EQ(EncodeX11Image(image, format).toHex(), EncodeX11Image(shown, format).toHex());
    }
}

// ---- Fresh file names ----------------------------------------------------------------------

// The number of one of our names, or -1.
qint64 NumberOfName(const QString& path) {
    // Eight digits is the least, not a fixed width, so larger numbers still match. The anchors
    // refuse a name with anything before or after ours.
    static const QRegularExpression pattern(
        QStringLiteral("^Vantrel Orbilune Wallpaper (\\d{8,})\\.bmp$"));
    const QRegularExpressionMatch match = pattern.match(QFileInfo(path).fileName());
    // The number needs 64 bits, as the test below goes up to fifteen digits. An empty path from a
    // failed Publish gives -1 and so fails the checks for a greater number.
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The steps build on one another in one folder: each expects the files that the steps before it
// left, so a new step belongs at the end or needs a folder of its own.
TEST(WallpaperFileNames, EachPictureGetsANewNumberAndOlderOnesGoOnRequest) {
    const QString source =
        WriteSmallPicture(QDir::homePath() + QStringLiteral("/Current Image.bmp"));
    const WallpaperFiles files(QDir::homePath() + QStringLiteral("/Wallpapers ÆØ"));
    const QString first = files.Publish(source);
    const QString second = files.Publish(source);
    EXPECT_GT(NumberOfName(first), 0) << first.toStdString();
    EXPECT_GT(NumberOfName(second), NumberOfName(first)) << second.toStdString();
    // The same bytes under a new name, and the rendered file stays where it is.
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat(QFile::encodeName(source).constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(second).constData(), &b), 0);
    // The same inode means a hard link, not a copy. Removing the published name later leaves the
    // source's bytes in place, which the check on the source after RemoveOlderThan relies on.
    EXPECT_EQ(a.st_ino, b.st_ino);

    testsupport::WriteFile(files.Folder() + QStringLiteral("/someone else's.bmp"), "x");
    // The list names what to keep. The first picture goes, and the foreign file stays because its
    // name doesn't have our form, though it lies in the same folder and ends in .bmp.
    files.RemoveOlderThan({second});
    EXPECT_EQ(files.Published(), QStringList{second});
    EXPECT_TRUE(QFileInfo::exists(files.Folder() + QStringLiteral("/someone else's.bmp")));
    EXPECT_TRUE(QFileInfo::exists(source));
    // Numbers go on from the highest one left, never reusing a name the desktop may cache...
    EXPECT_GT(NumberOfName(files.Publish(source)), NumberOfName(second));
    // ... even once the pictures with the highest numbers are gone.
    const QString third = files.Publish(source);
    // Removed without the class's help, so the highest number left in the folder is now below
    // third's. Looking at the folder alone would hand out that number again.
    QFile::remove(third);
    EXPECT_GT(NumberOfName(files.Publish(source)), NumberOfName(third));
    // A folder whose numbers run ahead of the clock goes on from them.
    testsupport::WriteFile(
        files.Folder() + QStringLiteral("/Vantrel Orbilune Wallpaper 99999999999999.bmp"), "x");
    // One more than the name just written, 99999999999999 + 1. The digits grow from fourteen to
    // fifteen, so numbers must be compared as numbers: as text, the new name would sort before the
    // old.
    EXPECT_EQ(NumberOfName(files.Publish(source)), 100000000000000);
    files.Remove(source); // not ours: stays
    EXPECT_TRUE(QFileInfo::exists(source));
    // A source that can't be published gives an empty path, which callers must check before
    // handing it to a desktop.
    EXPECT_TRUE(files.Publish(QDir::homePath() + QStringLiteral("/missing.bmp")).isEmpty());
}

} // namespace
