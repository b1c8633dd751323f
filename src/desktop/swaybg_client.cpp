#include "desktop/swaybg_client.h"

#include "platform/child_process.h"
#include "platform/process_stat.h"
#include "platform/runtime_folder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace desktop {
namespace {

// Whether the process is the swaybg of ours that `process` names, still running.
bool IsRunning(const SwaybgProcess& process) {
    const std::optional<platform::ProcessStat> stat = platform::ReadProcessStat(process.pid);
    return stat && stat->name == "swaybg" && !stat->ended && stat->startTicks == process.startTime;
}

// Made when missing, private to the user; empty when there is none.
QString StateFolder() {
    return platform::RuntimeFolder();
}

QString LogPath(qint64 pid) {
    return StateFolder() + QStringLiteral("/swaybg-%1.log").arg(pid);
}

std::vector<SwaybgProcess> ReadList() {
    std::vector<SwaybgProcess> list;
    QFile file(SwaybgListPath());
    if (!file.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        bool pidOk = false, timeOk = false;
        const SwaybgProcess process{words.value(0).toLongLong(&pidOk),
                                    words.value(1).toLongLong(&timeOk)};
        if (pidOk && timeOk && process.pid > 1)
            list.push_back(process);
    }
    return list;
}

bool WriteList(const std::vector<SwaybgProcess>& list) {
    if (StateFolder().isEmpty())
        return false;
    QSaveFile file(SwaybgListPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const SwaybgProcess& process : list)
        file.write(QByteArray::number(process.pid) + ' ' + QByteArray::number(process.startTime) +
                   '\n');
    return file.commit();
}

// Ends our swaybgs: SIGTERM first, then SIGKILL for those still there after kSwaybgEndMs (a
// swaybg started with its termination signals blocked, as earlier versions of ours did, never
// ends otherwise). Waits until they are gone, so that no two of ours share an output.
void End(const std::vector<SwaybgProcess>& processes) {
    for (const SwaybgProcess& process : processes) {
        if (IsRunning(process))
            ::kill(static_cast<pid_t>(process.pid), SIGTERM);
    }
    const auto anyRunning = [&processes] {
        return std::any_of(processes.begin(), processes.end(), IsRunning);
    };
    const QDeadlineTimer polite(kSwaybgEndMs);
    while (anyRunning() && !polite.hasExpired())
        QThread::msleep(10);
    for (const SwaybgProcess& process : processes) {
        if (IsRunning(process))
            ::kill(static_cast<pid_t>(process.pid), SIGKILL);
    }
    const QDeadlineTimer forced(kSwaybgEndMs);
    while (anyRunning() && !forced.hasExpired())
        QThread::msleep(10);
    for (const SwaybgProcess& process : processes)
        QFile::remove(LogPath(process.pid));
}

// A swaybg on its way: the process, and what it has written to its log so far.
struct Starting {
    QString output;
    SwaybgProcess process;
    bool found = false; // its log says it found the output
    bool failed = false;
};

void EndStarted(const std::vector<Starting>& starting) {
    std::vector<SwaybgProcess> processes;
    for (const Starting& s : starting)
        processes.push_back(s.process);
    End(processes);
}

// The last line that `pid`'s swaybg logged, for a reason sentence.
QString LastLogLine(qint64 pid) {
    QFile file(LogPath(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    return QString::fromLocal8Bit(lines.last()).trimmed();
}

// Starts one swaybg in a session of its own, its error output in its log.
bool Start(const QString& output, const QString& picture, Starting* starting) {
    const QString folder = StateFolder();
    const QString log =
        folder.isEmpty() ? QProcess::nullDevice() : folder + QStringLiteral("/swaybg-starting.log");
    // Detached, in its own session and process group: no signal meant for the updater's group
    // ends it, and it starts with no signal blocked, so that it ends when it is asked to.
    const qint64 pid = platform::StartDetachedClean(QStringLiteral("swaybg"),
                                                    SwaybgArguments(output, picture), log);
    if (pid <= 1)
        return false;
    // The log is named after the process from now on; swaybg goes on writing to the same file.
    QFile::remove(LogPath(pid));
    QFile::rename(log, LogPath(pid));
    starting->output = output;
    const std::optional<platform::ProcessStat> stat = platform::ReadProcessStat(pid);
    starting->process = {pid, stat ? stat->startTicks : 0};
    return true;
}

// Waits until every new swaybg has found its output or ended, for at most `startMs`.
void WaitForOutputs(std::vector<Starting>& starting, int startMs) {
    const QDeadlineTimer deadline(startMs);
    for (;;) {
        bool waiting = false;
        for (Starting& s : starting) {
            if (s.found || s.failed)
                continue;
            QFile log(LogPath(s.process.pid));
            if (log.open(QIODevice::ReadOnly) && log.readAll().contains("Found config")) {
                s.found = true;
            } else if (!IsRunning(s.process)) {
                s.failed = true;
            } else {
                waiting = true;
            }
        }
        if (!waiting || deadline.hasExpired())
            return;
        QThread::msleep(20);
    }
}

} // namespace

QStringList SwaybgArguments(const QString& output, const QString& picture) {
    return {QStringLiteral("-o"),     output, QStringLiteral("-i"), picture, QStringLiteral("-m"),
            QStringLiteral("stretch")};
}

QString SwaybgListPath() {
    const QString folder = StateFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/swaybg.pids");
}

std::vector<SwaybgProcess> ListedSwaybgs() {
    return ReadList();
}

std::vector<SwaybgProcess> RunningSwaybgs() {
    std::vector<SwaybgProcess> running;
    for (const SwaybgProcess& process : ReadList()) {
        if (IsRunning(process))
            running.push_back(process);
    }
    return running;
}

QStringList DescribeSwaybgs() {
    QStringList lines;
    for (const SwaybgProcess& process : RunningSwaybgs()) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(process.pid));
        QByteArray arguments = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        arguments.replace('\0', ' ');
        lines << QStringLiteral("swaybg %1: %2.")
                     .arg(process.pid)
                     .arg(QString::fromLocal8Bit(arguments.trimmed()));
    }
    if (lines.isEmpty())
        lines << QStringLiteral("swaybg: none of ours runs.");
    return lines;
}

void EndSwaybgs() {
    // Off the list first: a swaybg that ends while it is listed has ended unasked.
    const std::vector<SwaybgProcess> listed = ReadList();
    WriteList({});
    End(listed);
}

WallpaperStatus ShowWithSwaybg(const QString& picture, const QStringList& outputs, int startMs) {
    if (picture.isEmpty())
        return WallpaperStatus::Failure(-EINVAL, QStringLiteral("No picture was given."));
    std::vector<OutputPicture> shows;
    for (const QString& output : outputs)
        shows.push_back({output, picture});
    return ShowWithSwaybg(shows, startMs);
}

WallpaperStatus ShowWithSwaybg(const std::vector<OutputPicture>& shows, int startMs) {
    if (shows.empty())
        return WallpaperStatus::Failure(-ENODEV, QStringLiteral("The compositor named no output."));
    for (const OutputPicture& show : shows) {
        if (show.picture.isEmpty())
            return WallpaperStatus::Failure(
                -EINVAL, QStringLiteral("No picture was given for %1.").arg(show.output));
    }
    if (QStandardPaths::findExecutable(QStringLiteral("swaybg")).isEmpty())
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("swaybg is not installed; it shows the picture on this "
                                    "compositor (the package is called swaybg)."));
    const std::vector<SwaybgProcess> old = RunningSwaybgs();

    std::vector<Starting> starting;
    QStringList outputs;
    for (const OutputPicture& show : shows) {
        Starting s;
        if (!Start(show.output, show.picture, &s)) {
            EndStarted(starting);
            return WallpaperStatus::Failure(-ENOEXEC,
                                            QStringLiteral("swaybg could not be started."));
        }
        starting.push_back(s);
        outputs << show.output;
    }
    WaitForOutputs(starting, startMs);

    QStringList failures;
    for (const Starting& s : starting) {
        if (s.failed)
            failures
                << QStringLiteral("on %1 it ended (%2)").arg(s.output, LastLogLine(s.process.pid));
    }
    if (!failures.isEmpty()) {
        EndStarted(starting);
        return WallpaperStatus::Failure(
            -EIO,
            QStringLiteral("swaybg could not show the picture: %1.").arg(failures.join("; ")));
    }

    std::vector<SwaybgProcess> list;
    for (const Starting& s : starting)
        list.push_back(s.process);
    if (!WriteList(list)) {
        EndStarted(starting);
        return WallpaperStatus::Failure(
            -EIO, QStringLiteral("The list of our swaybgs, %1, cannot be written.")
                      .arg(SwaybgListPath()));
    }
    // Only now that the new picture is up do the older ones go. swaybg says when it has found
    // its output, not when it has drawn: it is given a moment for its first frame, which would
    // otherwise show the compositor's empty background while the old one goes.
    if (!old.empty()) {
        QThread::msleep(kSwaybgFirstFrameMs);
        End(old);
    }
    return WallpaperStatus::Unconfirmed(
        -ENOTSUP, QStringLiteral("swaybg shows the picture on %1, but nothing on this compositor "
                                 "can confirm that no other surface covers it.")
                      .arg(outputs.join(QStringLiteral(", "))));
}

} // namespace desktop
