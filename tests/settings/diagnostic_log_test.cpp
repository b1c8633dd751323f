/*
 * Checks the diagnostic log by what ends up on disk: when a line is written, what it looks like,
 * when the log is moved aside, and how several processes share it. A test sets up a CVOSettings,
 * switches logging on with SetEnableLog(1), calls WriteLog, LogVersionInfo or LogSettingsDump, and
 * reads the file at LogPath() back. Several tests count the lines exactly, so they need a HOME
 * without a log from an earlier test.
 */
#include "platform/file_name.h"
#include "settings/diagnostic_log.h"
#include "settings/vo_settings.h"
#include "support/temp_home.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using testsupport::ReadFile;

namespace {

// HOME is read at each call, so the path follows whatever home folder is in force at that moment.
QString LogPath() {
    return qEnvironmentVariable("HOME") + "/Desktop/Vantrel Orbilune Log File.log";
}

// The stamp takes 25 characters: 23 for the date and time, then a colon and a space. That is why
// the tests below cut with left(23) for the time and mid(25) for the message.
const QRegularExpression kStamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}: )");

TEST(DiagnosticLog, WritesNothingWhileLoggingIsOff) {
    CVOSettings s;
    WriteLog("VOLOGIC_RotateImage Entered.", s);
    LogVersionInfo(s);
    s.SetEnableLog(2); // on only when it equals 1
    WriteLog("VOLOGIC_RotateImage Entered.", s);
    // Not even the folder may appear: with logging off, a write has to stop before it prepares the
    // path.
    EXPECT_FALSE(QFileInfo::exists(qEnvironmentVariable("HOME") + "/Desktop"));
}

TEST(DiagnosticLog, AppendsTimeStampedLinesAfterWhatIsThere) {
    testsupport::WriteFile(LogPath(), "earlier line\n");
    CVOSettings s;
    s.SetEnableLog(1);
    const QDateTime before = QDateTime::currentDateTime();
    WriteLog("VOLOGIC_RotateImage Entered.", s);
    WriteLog(QString::fromUtf8("São Paulo"), s);

    const QList<QByteArray> lines = ReadFile(LogPath()).split('\n');
    // Four pieces: the earlier line, the two messages, and the empty piece after the last line
    // feed.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_TRUE(kStamp.match(QString::fromUtf8(lines[1])).hasMatch()) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(": VOLOGIC_RotateImage Entered."));
    EXPECT_TRUE(lines[2].endsWith(": São Paulo"));
    EXPECT_EQ(lines[3], "");
    // The stamp is the local time.
    const QDateTime stamped =
        QDateTime::fromString(QString::fromUtf8(lines[1].left(23)), "yyyy-MM-dd HH:mm:ss.zzz");
    // fromString reads the stamp as local time, so a stamp written in UTC would be off by the
    // zone's whole offset wherever that is not zero. Two seconds leave room for a slow machine.
    EXPECT_LE(std::abs(stamped.msecsTo(before)), 2000);
}

// The size is judged before a line is added, not after. The file starts at 1048575 bytes, one
// below the limit, so the first message still goes in and carries it past 1 MiB. The second
// message finds it too large, the file becomes ".1", and the message opens a new log.
TEST(DiagnosticLog, PastOneMebibyteTheLogBecomesTheOldLogAndANewOneStarts) {
    CVOSettings s;
    s.SetEnableLog(1);
    const QString old = LogPath() + ".1";
    testsupport::WriteFile(old, "the log before the last\n");
    const QByteArray almost((1 << 20) - 1, 'x');
    testsupport::WriteFile(LogPath(), almost);
    WriteLog("still the first log", s); // it was under 1 MiB: appended
    EXPECT_TRUE(ReadFile(LogPath()).startsWith(almost));
    EXPECT_TRUE(ReadFile(LogPath()).endsWith(": still the first log\n"));
    EXPECT_EQ(ReadFile(old), "the log before the last\n");

    WriteLog("the first line of a new log", s);
    // The rename replaces the ".1" that was there, so the text "the log before the last" is gone.
    EXPECT_TRUE(ReadFile(old).startsWith(almost)) << "one old log is kept";
    EXPECT_TRUE(ReadFile(old).endsWith(": still the first log\n"));
    const QList<QByteArray> lines = ReadFile(LogPath()).split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(": the first line of a new log"));
}

TEST(DiagnosticLog, ALinkPlantedAsTheLogIsReplacedNeverFollowed) {
    const QString target = QDir::homePath() + "/precious";
    testsupport::WriteFile(target, "keep me");
    // The link needs its folder to exist, and no log line has been written yet that could have
    // made it.
    QDir().mkpath(QFileInfo(LogPath()).path());
    ASSERT_TRUE(QFile::link(target, LogPath()));
    CVOSettings s;
    s.SetEnableLog(1);
    WriteLog("a line", s);
    EXPECT_EQ(ReadFile(target), "keep me");
    EXPECT_FALSE(QFileInfo(LogPath()).isSymLink());
    EXPECT_TRUE(ReadFile(LogPath()).endsWith(": a line\n"));
}

TEST(DiagnosticLog, TheSettingsDumpIsOneStampedLineAValue) {
    CVOSettings s;
    s.SetEnableLog(1);
    // Written raw, this line feed would start a second line that passes for a stamped entry.
    s.SetGeoName("Home\n2031-01-01 00:00:00.000: forged");
    LogSettingsDump(s);
    const QList<QByteArray> lines = ReadFile(LogPath()).split('\n');
    // One heading, 52 fields and the empty piece after the last line feed make 54, so the fields
    // sit at indexes 1 to 52.
    ASSERT_EQ(lines.size(), 54);
    EXPECT_TRUE(lines[0].endsWith(": CVOSettings Dump:"));
    EXPECT_TRUE(lines[1].endsWith(": m_nProg = 0"));
    EXPECT_TRUE(lines[43].endsWith(": m_bAutoBM2 = 1"));
    EXPECT_TRUE(lines[47].endsWith(": m_dwMonitors = 1"));
    EXPECT_TRUE(lines[52].endsWith(
        ": m_csAuroraURL = https://services.swpc.noaa.gov/json/ovation_aurora_latest.json"));
    EXPECT_EQ(lines[53], "");
    for (int i = 0; i < 53; ++i)
        EXPECT_TRUE(kStamp.match(QString::fromUtf8(lines[i])).hasMatch()) << lines[i].toStdString();
    const auto geoName = std::find_if(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.contains(": m_csGeoName = ");
    });
    ASSERT_NE(geoName, lines.end());
    EXPECT_TRUE(geoName->endsWith(": m_csGeoName = Home\\n2031-01-01 00:00:00.000: forged"));
}

// Text from outside, logged: each message one line, every control character escaped, in the
// file and to the observer alike; other characters as they are.
TEST(DiagnosticLog, ControlCharactersAreShownEscapedAndAMessageIsOneLine) {
    // Line feed, carriage return and tab have short forms; other control characters become \x and
    // two upper-case hex digits. A backslash already in the text is not doubled, so \x41 stays as
    // typed. The NUL case passes its length of 5, since the text would otherwise end at the NUL.
    const struct {
        const char* name;
        QString message;
        QString shown;
    } cases[] = {
        {"a forged line", "answer: ok\n2031-01-01 00:00:00.000: Wallpaper set.",
         "answer: ok\\n2031-01-01 00:00:00.000: Wallpaper set."},
        {"terminal commands", "\x1b]0;owned\x07\x1b[2J\x1b[31mred",
         "\\x1B]0;owned\\x07\\x1B[2J\\x1B[31mred"},
        {"carriage return, tab, back space", "a\rb\tc\bd", "a\\rb\\tc\\x08d"},
        {"NUL and DEL", QString::fromLatin1("x\0y\x7fz", 5), "x\\x00y\\x7Fz"},
        {"C1 controls", QString::fromUtf8("next\u0085line\u009b2J\u009f"),
         "next\\x85line\\x9B2J\\x9F"},
        {"text beyond ASCII",
         QString::fromUtf8("S\u00e3o Paulo \u00a0\u2014 \u6771\u4eac \U0001F30D \\x41"),
         QString::fromUtf8("S\u00e3o Paulo \u00a0\u2014 \u6771\u4eac \U0001F30D \\x41")},
        {"a file name's bytes that are not UTF-8",
         "Cloud Path: " + platform::FileNameText("/maps/caf\xE9 \xE6\x9D.jpg") + ".",
         "Cloud Path: /maps/caf\\xE9 \\xE6\\x9D.jpg."},
    };
    CVOSettings s;
    s.SetEnableLog(1);
    QStringList observed;
    // The observer holds a reference to a local list, so it has to be removed before the test
    // returns.
    SetLogObserver([&](const QString& message) { observed << message; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each case without a file lets the whole content be taken as one line.
        QFile::remove(LogPath());
        observed.clear();
        WriteLog(c.message, s);
        const QByteArray file = ReadFile(LogPath());
        ASSERT_TRUE(file.endsWith('\n'));
        const QByteArray line = file.chopped(1);
        EXPECT_TRUE(kStamp.match(QString::fromUtf8(line)).hasMatch());
        EXPECT_EQ(QString::fromUtf8(line.mid(25)), c.shown);
        EXPECT_EQ(observed, QStringList{c.shown});
        // Bytes 0x80 to 0x9F are not refused here because they also occur inside valid UTF-8
        // characters. The exact comparison above covers the C1 controls.
        for (const char byte : line)
            ASSERT_FALSE(uchar(byte) < 0x20 || uchar(byte) == 0x7F) << int(byte);
    }
    SetLogObserver({});
}

TEST(DiagnosticLog, VersionLinesNameTheProgramAndTheSystem) {
    CVOSettings s;
    s.SetEnableLog(1);
    LogVersionInfo(s);
    const QList<QByteArray> lines = ReadFile(LogPath()).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(": Vantrel Orbilune Version 2.22.0.3."));
    // The system line needs three numbers joined by dots, a space and further text before the
    // closing bracket and full stop.
    EXPECT_TRUE(QRegularExpression(R"(: OS Version Linux \(\d+\.\d+\.\d+ .*\)\.$)")
                    .match(QString::fromUtf8(lines[1]))
                    .hasMatch())
        << lines[1].toStdString();
}

// A line is at most 4031 bytes: 25 of stamp, up to 5 of tag and number, 4000 of payload and the
// line feed. The 240 lines come to about 967000 bytes, below 1048576. With 90 lines a writer the
// log would be renamed midway and the count below would fail.
TEST(DiagnosticLog, ProcessesLoggingAtOnceNeverMixInsideALine) {
    // Lines of 4000 bytes: 3 x 80 of them stay under the size at which the log is renamed.
    constexpr int kLines = 80;
    std::vector<std::unique_ptr<QProcess>> writers;
    // All three are started before the first wait, so that their writes can overlap.
    for (const char* tag : {"A", "B", "C"}) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(LOG_TOOL_PATH), {tag, QString::number(kLines)});
    }
    for (auto& w : writers) {
        ASSERT_TRUE(w->waitForFinished(60000));
        ASSERT_EQ(w->exitCode(), 0);
    }
    QList<QByteArray> lines = ReadFile(LogPath()).split('\n');
    // Taking off the empty piece after the last line feed leaves one entry for each line written.
    ASSERT_EQ(lines.takeLast(), "");
    ASSERT_EQ(lines.size(), 3 * kLines);
    // The back reference demands 4000 copies of the line's own tag up to its end, so a single byte
    // from another writer inside the line breaks the match.
    const QRegularExpression whole(
        R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}: ([ABC]) \d+ \1{4000}$)");
    for (const QByteArray& line : lines)
        ASSERT_TRUE(whole.match(QString::fromUtf8(line)).hasMatch()) << line.left(80).toStdString();
}

} // namespace
