// Writes the registry hive from a process of its own, for the tests that run several writers
// at once, kill them half-way or let them run out of disk space.
//
//   hive_tool write SECTION PREFIX COUNT ROUNDS
//       ROUNDS times: sets COUNT strings PREFIX0… and the DWORD PREFIXRound to the round
//       number, in one key that is then closed; prints "round N" once round N is saved.
//   hive_tool write-limited MAX_FILE_BYTES
//       one round of 500 long strings with the process's file size limited to MAX_FILE_BYTES;
//       exits 3 when the registry reports that it could not write.

#include "platform/registry.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

QString Payload(const QString& prefix, int round) {
    return QStringLiteral("%1 round %2 ").arg(prefix).arg(round) + QString(100, u'.');
}

bool WriteRound(const QString& section, const QString& prefix, int count, int round) {
    auto key = platform::RegistryKey::Create(section);
    if (!key)
        return false;
    for (int i = 0; i < count; ++i)
        key->SetString(prefix + QString::number(i), Payload(prefix, round));
    key->SetDword(prefix + QStringLiteral("Round"), static_cast<uint32_t>(round));
    return key->Close();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == "write") {
        for (int round = 1; round <= args[5].toInt(); ++round) {
            if (!WriteRound(args[2], args[3], args[4].toInt(), round))
                return 3;
            std::printf("round %d\n", round);
            std::fflush(stdout);
        }
        return 0;
    }
    if (args.size() == 3 && args[1] == "write-limited") {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = args[2].toULongLong();
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        return WriteRound(QStringLiteral("Limited"), QStringLiteral("L"), 500, 1) ? 0 : 3;
    }
    return 2;
}
