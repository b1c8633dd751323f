#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// What /proc/<pid>/stat tells of a process.
struct ProcessStat {
    QByteArray name;       // its command's name, as the kernel keeps it ("swaybg")
    bool ended = false;    // a zombie that nobody has reaped yet, or dead
    qint64 startTicks = 0; // when it started, in clock ticks after boot
};

// The process `pid`'s stat; nothing when there is no such process.
std::optional<ProcessStat> ReadProcessStat(qint64 pid);

// When the process `pid` started, in seconds since the epoch, to within two seconds (boot time
// and start are both kept coarse); 0 when it cannot be told.
qint64 ProcessStartedAt(qint64 pid);

} // namespace platform
