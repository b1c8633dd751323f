/*
 * Runs a desktop's tool as a child process, waits for it, and words how it ended.
 * RunDesktopCommand records the end, exit code and stderr text in a DesktopCommandResult;
 * DesktopCommandStatus turns that into a success, a failure or, for a time-out, an uncertain
 * outcome. The second uses timeoutMs only in its message, so callers need to pass the same value
 * to both.
 */
#include "desktop/desktop_command.h"

#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace desktop {
namespace {

// Enough of stderr to hold the line that says why; the rest is dropped.
constexpr qsizetype kErrorOutputBytes = 64 * 1024;

// Walks back from the end past blank lines: "a\nb\n\n" gives "b". Output with nothing but white
// space gives an empty string.
QString LastLine(const QByteArray& output) {
    const QList<QByteArray> lines = output.split('\n');
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const QByteArray line = it->trimmed();
        if (!line.isEmpty())
            return QString::fromLocal8Bit(line);
    }
    return {};
}

} // namespace

DesktopCommandResult RunDesktopCommand(const QString& program, const QStringList& arguments,
                                       int timeoutMs) {
    DesktopCommandResult result;
    // Looking the program up first keeps a missing tool apart from one that is there but fails to
    // start.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.end = DesktopCommandResult::End::NotFound;
        return result;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(path, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        result.end = DesktopCommandResult::End::NotStarted;
        result.lastErrorLine = process.errorString();
        return result;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        // Some tools ignore a polite request to end while they wait for their desktop.
        process.kill();
        // kill() does not wait for the process to be gone; this collects it before the QProcess is
        // destroyed.
        process.waitForFinished(timeoutMs);
        result.end = DesktopCommandResult::End::TimedOut;
        result.lastErrorLine = LastLine(process.readAllStandardError().left(kErrorOutputBytes));
        return result;
    }
    // The tail is kept, since the line wanted is the last one.
    result.lastErrorLine = LastLine(process.readAllStandardError().right(kErrorOutputBytes));
    result.exitCode = process.exitCode();
    // The exit code means nothing after a crash, so DesktopCommandStatus looks at end first.
    result.end = process.exitStatus() == QProcess::CrashExit ? DesktopCommandResult::End::Crashed
                                                             : DesktopCommandResult::End::Exited;
    return result;
}

WallpaperStatus DesktopCommandStatus(const QString& program, const DesktopCommandResult& result,
                                     int timeoutMs) {
    // Either empty or starting with a space, so it can follow the full stop of the sentences
    // below.
    const QString said = result.lastErrorLine.isEmpty()
                             ? QString()
                             : QStringLiteral(" It said: %1").arg(result.lastErrorLine);
    switch (result.end) {
    case DesktopCommandResult::End::NotFound:
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("%1 is not installed (not found on PATH).").arg(program));
    case DesktopCommandResult::End::NotStarted:
        return WallpaperStatus::Failure(
            -ENOEXEC, QStringLiteral("%1 could not be started.%2").arg(program, said));
    case DesktopCommandResult::End::TimedOut:
        // The tool's own words go in last: they could hold a %1, which a later arg() would fill.
        return WallpaperStatus::CannotTell(
            -ETIMEDOUT, QStringLiteral("%1 did not finish within %2 s and was stopped.%3")
                            .arg(program)
                            .arg(timeoutMs / 1000.0)
                            .arg(said));
    case DesktopCommandResult::End::Crashed:
        return WallpaperStatus::Failure(
            -EIO, QStringLiteral("%1 ended abnormally.%2").arg(program, said));
    case DesktopCommandResult::End::Exited:
        break;
    }
    if (result.exitCode == 0)
        return {};
    return WallpaperStatus::Failure(-EIO, QStringLiteral("%1 ended with exit code %2.%3")
                                              .arg(program)
                                              .arg(result.exitCode)
                                              .arg(said));
}

} // namespace desktop
