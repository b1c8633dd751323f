// Which Qt platform plugin a program starts on, before Qt is asked (Qt ends the process when
// the plugin it was given cannot start).
#include "platform/platform_plugin.h"
#include "support/scoped_env.h"
#include "support/temp_home.h"

#include <QDir>
#include <QLibraryInfo>

#include <gtest/gtest.h>

namespace {

using platform::ChoosePlatform;
using platform::DisplayFacts;

// The facts are filled by position: the QT_QPA_PLATFORM value, WAYLAND_DISPLAY, DISPLAY, the
// installed plugins, whether a Wayland compositor listens and whether the X server answers. The
// last two are plain bools side by side, so a swap would still compile and change what the cases
// mean.
struct ChoiceCase {
    const char* name;
    DisplayFacts facts;
    // With no display, true ends in "offscreen" and false ends in no plugin and a note. An
    // explicit QT_QPA_PLATFORM=offscreen is honoured even when this is false.
    bool offscreenLast;
    const char* plugin; // "" for none
    const char* note;   // a part of the note; "" for no note at all
};

// The display's state is handed in as data, so the cases give the same answer with or without a
// real display. For "wayland;xcb" with no WAYLAND_DISPLAY, the first entry is passed over with a
// note and the second is taken because X answers.
TEST(PlatformChoice, TakesTheFirstThatStartsAndSaysWhatItPassedOver) {
    const QStringList all{"wayland", "wayland-egl", "xcb", "offscreen"};
    const QStringList noWayland{"xcb", "offscreen"};
    const ChoiceCase cases[] = {
        {"Wayland first", {"", "wayland-1", ":0", all, true, true}, true, "wayland", ""},
        {"X when Wayland's plugin is missing",
         {"", "wayland-1", ":0", noWayland, true, true},
         true,
         "xcb",
         "Qt has no \"wayland\" platform plugin (Debian's qt6-wayland has it)"},
        {"X when no compositor listens",
         {"", "wayland-1", ":0", all, false, true},
         true,
         "xcb",
         "no Wayland compositor listens at WAYLAND_DISPLAY=\"wayland-1\""},
        {"no display: offscreen for the updater",
         {"", "", "", all, false, false},
         true,
         "offscreen",
         ""},
        {"no display: nothing for a window",
         {"", "", "", all, false, false},
         false,
         "",
         "neither WAYLAND_DISPLAY nor DISPLAY names a display"},
        {"an X server that does not answer",
         {"", "", ":7", all, false, false},
         false,
         "",
         "the X display DISPLAY=\":7\" does not answer"},
        {"the user's choice with its options",
         {"xcb:nograb", "wayland-1", ":0", all, true, true},
         true,
         "xcb:nograb",
         ""},
        {"the user's second choice",
         {"wayland;xcb", "", ":0", all, false, true},
         false,
         "xcb",
         "QT_QPA_PLATFORM=wayland cannot be used: no Wayland compositor is named"},
        {"a plugin that does not exist",
         {"vnc2", "", "", all, false, false},
         true,
         "offscreen",
         "QT_QPA_PLATFORM=vnc2 cannot be used: Qt has no \"vnc2\" platform plugin"},
        {"offscreen asked for", {"offscreen", "", "", all, false, false}, false, "offscreen", ""},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::PlatformChoice choice = ChoosePlatform(c.facts, c.offscreenLast);
        EXPECT_EQ(choice.plugin.toStdString(), c.plugin);
        // Any string contains the empty string, so a case that expects no note needs its own
        // check.
        if (*c.note == '\0')
            EXPECT_TRUE(choice.note.isEmpty()) << choice.note.toStdString();
        else
            EXPECT_TRUE(choice.note.contains(QString::fromUtf8(c.note)))
                << choice.note.toStdString();
    }
}

TEST(PlatformChoice, FindsTheInstalledPluginsByTheirMetadata) {
    QStringList installed = platform::InstalledPlatformPlugins();
    EXPECT_TRUE(installed.contains("offscreen")) << installed.join(' ').toStdString();
    EXPECT_TRUE(installed.contains("xcb"));
    // A QT_PLUGIN_PATH folder with a plugin under another file name (its name comes from its
    // metadata), a file that is no plugin, and a folder that is not there.
    const QString own = QDir::homePath() + "/plugins";
    QDir().mkpath(own + "/platforms");
    // The copy still names itself "offscreen" in its metadata, so it must add neither "qrenamed"
    // nor a second "offscreen" to the list.
    ASSERT_TRUE(
        QFile::copy(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqoffscreen.so",
                    own + "/platforms/libqrenamed.so"));
    testsupport::WriteFile(own + "/platforms/libqbroken.so", "not a plugin");
    // Set only after the first listing, which is the baseline without the extra folder.
    const testsupport::ScopedEnv path("QT_PLUGIN_PATH", (own + ":/no/such/folder").toUtf8());
    QStringList withOwn = platform::InstalledPlatformPlugins();
    // Sorting takes the search order out of the comparison, while a plugin listed twice would
    // still make it fail.
    installed.sort();
    withOwn.sort();
    EXPECT_EQ(withOwn, installed);
}

} // namespace
