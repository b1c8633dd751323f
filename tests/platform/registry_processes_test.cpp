// The hive shared by separate processes: concurrent saves, a saver killed half-way, a full disk;
// and hostile hives, read and written by a process of their own that can blow up or hang alone.

#include "platform/registry.h"
#include "support/temp_home.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

using platform::HiveDocument;
using platform::HiveValue;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

const QString kSection = QStringLiteral("Software\\Test");

// Starts hive_tool; its "round N" lines are for the test to read, or dropped.
std::unique_ptr<QProcess> StartTool(const QStringList& args, bool readRounds = false) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!readRounds)
        process->setStandardOutputFile(QProcess::nullDevice());
    process->start(QStringLiteral(HIVE_TOOL_PATH), args);
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

// Every value a writer sets in one round lands together: a hive that mixes two rounds of one
// writer, or lost part of a round, is torn. Returns the round seen, 0 when the writer has not
// written yet, -1 when the hive is torn.
int RoundOf(const HiveDocument& hive, const QString& prefix, int count) {
    const auto round = hive.Find(kSection, prefix + QStringLiteral("Round"));
    if (!round)
        return hive.Find(kSection, prefix + QStringLiteral("0")) ? -1 : 0;
    const QString expected =
        QStringLiteral("%1 round %2 ").arg(prefix).arg(round->dword) + QString(100, u'.');
    for (int i = 0; i < count; ++i) {
        if (hive.Find(kSection, prefix + QString::number(i)) != HiveValue::String(expected))
            return -1;
    }
    return static_cast<int>(round->dword);
}

HiveDocument ReadHive() {
    const QByteArray bytes = ReadFile(platform::RegistryHivePath());
    return HiveDocument::Parse(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

TEST(RegistryProcesses, ConcurrentSaversKeepEachOthersValuesAndReadersNeverSeeHalfAHive) {
    constexpr int kWriters = 4, kValues = 40, kRounds = 30;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.push_back(StartTool({"write", kSection, QStringLiteral("W%1_").arg(w),
                                     QString::number(kValues), QString::number(kRounds)}));

    // Read the hive over and over while they write.
    int reads = 0;
    auto running = [&] {
        for (auto& w : writers) {
            if (w->state() != QProcess::NotRunning)
                return true;
        }
        return false;
    };
    while (running()) {
        const HiveDocument hive = ReadHive();
        for (int w = 0; w < kWriters; ++w)
            ASSERT_GE(RoundOf(hive, QStringLiteral("W%1_").arg(w), kValues), 0)
                << "torn hive at read " << reads;
        ++reads;
        for (auto& w : writers)
            w->waitForFinished(1);
    }
    for (auto& w : writers) {
        ASSERT_EQ(w->state(), QProcess::NotRunning);
        EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(w->exitCode(), 0);
    }
    const HiveDocument hive = ReadHive();
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(RoundOf(hive, QStringLiteral("W%1_").arg(w), kValues), kRounds) << "writer " << w;
    EXPECT_GT(reads, 0);
}

TEST(RegistryProcesses, ASaverKilledHalfWayLeavesTheOldHiveOrTheNewOne) {
    constexpr int kValues = 2000;
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> roundsBeforeKill(1, 4);
    for (int attempt = 0; attempt < 12; ++attempt) {
        auto writer = StartTool({"write", kSection, "K", QString::number(kValues), "100000"}, true);
        // Once it says a round is saved it is busy with the next one: kill it there.
        const int saved = roundsBeforeKill(random);
        const QByteArray line = QByteArray("round ") + QByteArray::number(saved) + '\n';
        const QDeadlineTimer deadline(120000);
        for (bool seen = false; !seen; seen = writer->readLine() == line) {
            while (!writer->canReadLine())
                ASSERT_TRUE(writer->waitForReadyRead(int(deadline.remainingTime())))
                    << "no round " << saved << " from the writer";
        }
        writer->kill(); // SIGKILL: no clean-up of any kind
        ASSERT_TRUE(writer->waitForFinished(10000));

        const int round = RoundOf(ReadHive(), "K", kValues);
        ASSERT_GE(round, saved) << "torn or lost hive after kill " << attempt;
    }
    // A save that completes clears the temporaries that killed writers left behind.
    auto writer = StartTool({"write", kSection, "K", QString::number(kValues), "1"});
    ASSERT_TRUE(writer->waitForFinished(60000));
    EXPECT_EQ(RoundOf(ReadHive(), "K", kValues), 1);
    const QDir folder = QFileInfo(platform::RegistryHivePath()).absoluteDir();
    EXPECT_EQ(folder.entryList({"registry.tmp-*"}, QDir::Files), QStringList());
}

TEST(RegistryProcesses, AFullDiskLeavesTheHiveAsItWas) {
    {
        auto key = platform::RegistryKey::Create(kSection);
        ASSERT_TRUE(key);
        key->SetString(QStringLiteral("Keep"), QStringLiteral("me"));
        ASSERT_TRUE(key->Close());
    }
    const QByteArray before = ReadFile(platform::RegistryHivePath());
    auto writer = StartTool({"write-limited", "20000"}); // far less than 500 long strings
    ASSERT_TRUE(writer->waitForFinished(30000));
    EXPECT_EQ(writer->exitCode(), 3) << "the failed save is reported to the caller";
    EXPECT_EQ(ReadFile(platform::RegistryHivePath()), before);
    const QDir folder = QFileInfo(platform::RegistryHivePath()).absoluteDir();
    EXPECT_EQ(folder.entryList({"registry.tmp-*"}, QDir::Files), QStringList());
}

// What `hive_tool read` saw: the value read (or nothing) and how far its peak memory rose, kB.
struct ReadOutcome {
    std::optional<uint32_t> value;
    long long grewKb = -1;
};

ReadOutcome ReadInOwnProcess(const QString& name) {
    auto reader = StartTool({"read", kSection, name}, true);
    EXPECT_TRUE(reader->waitForFinished(120000));
    ReadOutcome outcome;
    if (reader->exitStatus() != QProcess::NormalExit || reader->exitCode() != 0)
        return outcome;
    for (const QByteArray& line : reader->readAllStandardOutput().split('\n')) {
        if (line.startsWith("value "))
            outcome.value = line.mid(6).toUInt();
        if (line.startsWith("grew "))
            outcome.grewKb = line.mid(5).toLongLong();
    }
    return outcome;
}

struct FillerCase {
    const char* what;
    QByteArray line; // repeated to fill the hive before its key
};

TEST(RegistryProcesses, ReadingAHiveTakesMemoryInProportionToItsSize) {
    // 8 MiB of short lines: a reader that spends a hundred bytes on a line needs a gigabyte.
    constexpr qsizetype kFill = 8 * 1024 * 1024;
    const QByteArray key = "[Software\\Test]\n\"Probe\"=dword:0000002a\n";
    // The same number of bytes in one line is what the hive's size alone costs.
    WriteFile(platform::RegistryHivePath(), "; " + QByteArray(kFill - 3, 'x') + "\n" + key);
    const ReadOutcome oneLine = ReadInOwnProcess(QStringLiteral("Probe"));
    ASSERT_EQ(oneLine.value, 42u);
    // Under ThreadSanitizer the reader cannot tell its memory (hive_tool); the hives must still
    // be read.
    const bool measured = oneLine.grewKb >= 0;

    const FillerCase cases[] = {
        {"empty lines", "\n"},
        {"empty section headers", "[]\n"},
        {"short values", "\"\"=\"\"\n"},
        {"values of another section", "[Other]\n\"Probe\"=dword:00000001\n"},
    };
    for (const FillerCase& c : cases) {
        WriteFile(platform::RegistryHivePath(), c.line.repeated(kFill / c.line.size()) + key);
        const ReadOutcome outcome = ReadInOwnProcess(QStringLiteral("Probe"));
        EXPECT_EQ(outcome.value, 42u) << c.what << ": the hive is read";
        // The shortest line that needs an entry is three bytes ("[]" and its line feed), and an
        // entry takes eight: four and a bit times the bytes at most, where a hundred bytes a
        // line would be thirty times and more.
        if (measured) {
            EXPECT_LE(outcome.grewKb, 6 * oneLine.grewKb + 4096)
                << c.what << ": grew " << outcome.grewKb << " kB, one line " << oneLine.grewKb
                << " kB";
        }
    }
}

TEST(RegistryProcesses, ASaveOverManyCopiesOfOneValueIsLinear) {
    // A million copies of one value. Dropping them one at a time, each drop moving the lines
    // after it, is half a million million line moves: minutes even on a fast idle machine. One
    // pass over 21 MB is a fraction of a second, seconds under a sanitizer on busy cores. The
    // time-out below is an upper bound far from both, so the test cannot flake either way.
    constexpr int kCopies = 1000000;
    const QByteArray copy = "\"Dup\"=dword:00000001\n";
    WriteFile(platform::RegistryHivePath(),
              "[Software\\Test]\n" + copy.repeated(kCopies) + "\"After\"=dword:00000002\n");
    auto writer = StartTool({"set", kSection, "dup", "7"});
    const bool finished = writer->waitForFinished(120000);
    if (!finished) {
        writer->kill();
        writer->waitForFinished(10000);
    }
    ASSERT_TRUE(finished) << "no save within two minutes";
    EXPECT_EQ(writer->exitCode(), 0);
    EXPECT_EQ(ReadFile(platform::RegistryHivePath()),
              "[Software\\Test]\n\"Dup\"=dword:00000007\n\"After\"=dword:00000002\n")
        << "the first line takes the value and keeps its spelling; the copies go";
}

} // namespace
