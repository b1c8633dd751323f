// Writes the registry hive from a process of its own, for the tests that run several writers
// at once, kill them half-way or let them run out of disk space.
//
//   hive_tool write SECTION PREFIX COUNT ROUNDS
//       ROUNDS times: sets COUNT strings PREFIX0… and the DWORD PREFIXRound to the round
//       number, in one key that is then closed; prints "round N" once round N is saved.
//   hive_tool write-limited MAX_FILE_BYTES
//       one round of 500 long strings with the process's file size limited to MAX_FILE_BYTES;
//       exits 3 when the registry reports that it could not write.
//   hive_tool read SECTION NAME
//       opens the key as the programs do and reads the DWORD NAME; prints "value N" and
//       "grew KB", how far the process's peak memory rose above what it held before the read
//       (not under ThreadSanitizer, whose shadow memory makes that meaningless).
//       Exits 3 when the value cannot be read. Outside the sanitizer builds (whose shadow memory
//       has no fixed size) the process may not take more than 1 GiB more than it has at start:
//       a reader that blows up ends with std::bad_alloc instead of taking the machine.
//   hive_tool set SECTION NAME VALUE
//       sets the DWORD NAME to VALUE in one key, then closes it; exits 3 when it cannot.

#include "platform/registry.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// A "Vm…" line of /proc/self/status, in kB; -1 when it cannot be read.
long long MemoryStatus(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = kThreadSanitizer;
#endif
#else
constexpr bool kSanitized = kThreadSanitizer;
#endif

} // namespace

// The read measures the memory the reader holds. AddressSanitizer would keep every block freed
// on the way in its quarantine (up to 256 MB) and count it too; without one, freed blocks are
// used again as they are outside the sanitizer builds.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=0";
}

namespace {

int Read(const QString& section, const QString& name) {
    if (!kSanitized) {
        const rlim_t limit = static_cast<rlim_t>(MemoryStatus("VmSize") + 1024 * 1024) * 1024;
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
    }
    // Peak memory counts from here ("5" resets VmHWM to the present size).
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = MemoryStatus("VmRSS");
    uint32_t value = 0;
    {
        const auto key = platform::RegistryKey::Open(section);
        if (!key || !key->QueryDword(name, value))
            return 3;
    }
    const long long peak = MemoryStatus("VmHWM");
    std::printf("value %u\n", value);
    // ThreadSanitizer keeps four bytes of shadow for every byte the program's own code touches
    // (and none for what the kernel or Qt fill): its peak memory says nothing of the reader's.
    if (!kThreadSanitizer)
        std::printf("grew %lld\n", peak - before);
    return 0;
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
    if (args.size() == 4 && args[1] == "read")
        return Read(args[2], args[3]);
    if (args.size() == 5 && args[1] == "set") {
        auto key = platform::RegistryKey::Create(args[2]);
        if (!key)
            return 3;
        key->SetDword(args[3], args[4].toUInt());
        return key->Close() ? 0 : 3;
    }
    return 2;
}
