// What the screen saver reads of its command line and of the settings file.

#include "screensaver/saver_command_line.h"
#include "settings/screen_saver_values.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

namespace {

using Mode = SaverCommand::Mode;

struct CommandCase {
    QStringList arguments;
    const char* xscreensaverWindow;
    std::optional<Mode> mode; // nothing: not understood
    uint32_t windowId = 0;
};

TEST(SaverCommandLine, ReadsEveryWayItIsStarted) {
    const CommandCase cases[] = {
        {{}, "", Mode::FullScreen},
        {{"/s"}, "", Mode::FullScreen},
        {{"/S"}, "", Mode::FullScreen},
        {{"-s"}, "", Mode::FullScreen},
        {{"/c"}, "", Mode::Configure},
        {{"/c:1234"}, "", Mode::Configure},
        {{"/p", "1234"}, "", Mode::InWindow, 1234},
        {{"-window-id", "0x2a00007"}, "", Mode::InWindow, 0x2a00007},
        {{"-window-id", "0X2A00007"}, "", Mode::InWindow, 0x2a00007},
        {{"-root"}, "", Mode::Root},
        {{"--root"}, "", Mode::Root}, // xscreensaver 6 doubles the dash
        {{"--window-id", "12"}, "", Mode::InWindow, 12},
        // The host's window wins over -root and over no argument, not over a window given.
        {{"-root"}, "0x400001", Mode::InWindow, 0x400001},
        {{}, "77", Mode::InWindow, 77},
        {{"-window-id", "12"}, "0x400001", Mode::InWindow, 12},
        {{"/s"}, "0x400001", Mode::FullScreen},
        {{"-root"}, "junk", Mode::Root},
        // Not understood.
        {{"-x"}, "", std::nullopt},
        {{"/p"}, "", std::nullopt},
        {{"/p", "x12"}, "", std::nullopt},
        {{"-window-id", "0"}, "", std::nullopt},
        {{"-window-id", "0x1ffffffff"}, "", std::nullopt},
        {{"/s", "/c"}, "", std::nullopt},
        {{"s"}, "", std::nullopt},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() +
                     " XSCREENSAVER_WINDOW=" + c.xscreensaverWindow);
        const auto command =
            ParseSaverCommand(c.arguments, QString::fromLatin1(c.xscreensaverWindow));
        ASSERT_EQ(command.has_value(), c.mode.has_value());
        if (!command)
            continue;
        EXPECT_EQ(command->mode, *c.mode);
        EXPECT_EQ(command->windowId, c.windowId);
    }
}

struct ValuesCase {
    const char* hive; // the settings file; nullptr: none
    int periodMs;
    bool altUpdate;
};

TEST(ScreenSaverValues, ReadOnceWithTheirDefaults) {
    const ValuesCase cases[] = {
        {nullptr, 450000, false},
        {"[Software\\Vantrel\\Vantrel Orbilune]\n", 450000, false},
        {"[Software\\Vantrel\\Vantrel Orbilune]\n\"UpdateFreqMins\"=dword:0000000a\n", 300000,
         false},
        {"[Software\\Vantrel\\Vantrel Orbilune]\n\"UpdateFreqMins\"=dword:00000001\n"
         "\"AltUpdate\"=dword:00000001\n",
         30000, true},
        // Any value but 0 is on, as the main program reads it.
        {"[Software\\Vantrel\\Vantrel Orbilune]\n\"AltUpdate\"=dword:00000002\n", 450000, true},
        {"[Software\\Vantrel\\Vantrel Orbilune]\n\"AltUpdate\"=dword:00000000\n", 450000, false},
        // A value of the wrong type is unreadable: the default.
        {"[Software\\Vantrel\\Vantrel Orbilune]\n\"UpdateFreqMins\"=\"10\"\n", 450000, false},
        // Zero would reload without pause; a huge value is the longest timer.
        {"[Software\\Vantrel\\Vantrel Orbilune]\n\"UpdateFreqMins\"=dword:00000000\n",
         ScreenSaverValues::kMinReloadPeriodMs, false},
        {"[Software\\Vantrel\\Vantrel Orbilune]\n\"UpdateFreqMins\"=dword:ffffffff\n", INT32_MAX,
         false},
        // Another key's values are not ours.
        {"[Software\\Other]\n\"UpdateFreqMins\"=dword:00000001\n", 450000, false},
    };
    const QString hive = qEnvironmentVariable("XDG_CONFIG_HOME") + "/vantrel-orbilune/registry";
    for (const ValuesCase& c : cases) {
        SCOPED_TRACE(c.hive ? c.hive : "no settings file");
        QFile::remove(hive);
        if (c.hive)
            testsupport::WriteFile(hive, c.hive);
        const ScreenSaverValues values = ReadScreenSaverValues();
        EXPECT_EQ(values.reloadPeriodMs, c.periodMs);
        EXPECT_EQ(values.altUpdate, c.altUpdate);
        if (c.hive) {
            EXPECT_EQ(testsupport::ReadFile(hive), QByteArray(c.hive)) << "the file was changed";
        }
    }
}

} // namespace
