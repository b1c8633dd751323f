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

QString LogPath() {
    return qEnvironmentVariable("HOME") + "/Desktop/Vantrel Orbilune Log File.log";
}

const QRegularExpression kStamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}: )");

TEST(DiagnosticLog, WritesNothingWhileLoggingIsOff) {
    CVOSettings s;
    WriteLog("VOLOGIC_RotateImage Entered.", s);
    LogVersionInfo(s);
    s.SetEnableLog(2); // on only when it equals 1
    WriteLog("VOLOGIC_RotateImage Entered.", s);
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
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_TRUE(kStamp.match(QString::fromUtf8(lines[1])).hasMatch()) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(": VOLOGIC_RotateImage Entered."));
    EXPECT_TRUE(lines[2].endsWith(": São Paulo"));
    EXPECT_EQ(lines[3], "");
    // The stamp is the local time.
    const QDateTime stamped =
        QDateTime::fromString(QString::fromUtf8(lines[1].left(23)), "yyyy-MM-dd HH:mm:ss.zzz");
    EXPECT_LE(std::abs(stamped.msecsTo(before)), 2000);
}

TEST(DiagnosticLog, TheSettingsDumpSpansLinesWithOneStamp) {
    CVOSettings s;
    s.SetEnableLog(1);
    WriteLog(s.Dump(), s);
    const QList<QByteArray> lines = ReadFile(LogPath()).split('\n');
    ASSERT_EQ(lines.size(), 51);
    EXPECT_TRUE(lines[0].endsWith(": CVOSettings Dump:"));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "m_nProg = 0");
    EXPECT_EQ(lines[44], "m_bAutoBM2 = 1");
    EXPECT_EQ(lines[46], "m_csGeoLongitude = ");
    EXPECT_EQ(lines[47], "m_csOldLock = ");
    EXPECT_EQ(lines[48], "m_dwMonitors = 1");
    EXPECT_EQ(lines[49], "");
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_FALSE(kStamp.match(QString::fromUtf8(lines[i])).hasMatch());
}

TEST(DiagnosticLog, VersionLinesNameTheProgramAndTheSystem) {
    CVOSettings s;
    s.SetEnableLog(1);
    LogVersionInfo(s);
    const QList<QByteArray> lines = ReadFile(LogPath()).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(": Vantrel Orbilune Version 2.22.0.3."));
    EXPECT_TRUE(QRegularExpression(R"(: OS Version Linux \(\d+\.\d+\.\d+ .*\)\.$)")
                    .match(QString::fromUtf8(lines[1]))
                    .hasMatch())
        << lines[1].toStdString();
}

TEST(DiagnosticLog, ProcessesLoggingAtOnceNeverMixInsideALine) {
    constexpr int kLines = 200;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char* tag : {"A", "B", "C"}) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(LOG_TOOL_PATH), {tag, QString::number(kLines)});
    }
    for (auto& w : writers) {
        ASSERT_TRUE(w->waitForFinished(60000));
        ASSERT_EQ(w->exitCode(), 0);
    }
    QList<QByteArray> lines = ReadFile(LogPath()).split('\n');
    ASSERT_EQ(lines.takeLast(), "");
    ASSERT_EQ(lines.size(), 3 * kLines);
    const QRegularExpression whole(
        R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}: ([ABC]) \d+ \1{4000}$)");
    for (const QByteArray& line : lines)
        ASSERT_TRUE(whole.match(QString::fromUtf8(line)).hasMatch()) << line.left(80).toStdString();
}

} // namespace
