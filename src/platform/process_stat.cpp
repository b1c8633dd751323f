#include "platform/process_stat.h"

#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace platform {

std::optional<ProcessStat> ReadProcessStat(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray stat = file.readAll();
    // "pid (comm) state ppid ...": the name may hold spaces and parentheses, so the fields
    // after it are counted from the last ')'.
    const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // fields[0] is the state (field 3 of stat), fields[19] the start time (field 22).
    if (fields.size() < 20)
        return std::nullopt;
    return ProcessStat{stat.mid(open + 1, close - open - 1), fields[0] == "Z" || fields[0] == "X",
                       fields[19].toLongLong()};
}

qint64 ProcessStartedAt(qint64 pid) {
    const std::optional<ProcessStat> stat = ReadProcessStat(pid);
    QFile system(QStringLiteral("/proc/stat"));
    if (!stat || !system.open(QIODevice::ReadOnly))
        return 0;
    qint64 boot = 0;
    for (const QByteArray& entry : system.readAll().split('\n')) {
        if (entry.startsWith("btime "))
            boot = entry.mid(6).trimmed().toLongLong();
    }
    const long ticks = sysconf(_SC_CLK_TCK);
    return boot > 0 && ticks > 0 ? boot + stat->startTicks / ticks : 0;
}

} // namespace platform
