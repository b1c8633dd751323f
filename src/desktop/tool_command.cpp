/*
 * Runs a command-line tool to its end and puts the result into words. RunTool fills a ToolRun with
 * the way the run ended, the exit code and the kept output. Failure turns that into a plain
 * sentence, while ToolStatus turns it into a WallpaperStatus whose text quotes LastErrorLine.
 */
#include "desktop/tool_command.h"

#include "platform/child_process.h"

#include <QProcess>

#include <cerrno>

namespace desktop {
namespace {

// Enough of a tool's output to hold its answer or the line that says why; the rest is dropped.
constexpr qsizetype kKeptOutputBytes = 1024 * 1024;

} // namespace

QString ToolRun::Failure(const QString& program) const {
    switch (end) {
    case ToolEnd::NotStarted:
        return QStringLiteral("%1 is not installed or cannot be run.").arg(program);
    case ToolEnd::TimedOut:
        return QStringLiteral("%1 did not finish in time.").arg(program);
    case ToolEnd::Crashed:
        return QStringLiteral("%1 crashed.").arg(program);
    case ToolEnd::Exited:
        break;
    }
    if (exitCode == 0)
        return {};
    // Standard output is used only when stderr holds no bytes at all; a stderr of mere blanks is
    // trimmed away and gives the sentence without a quote.
    const QString said = QString::fromLocal8Bit(err.isEmpty() ? out : err).trimmed();
    return said.isEmpty() ? QStringLiteral("%1 failed (exit code %2).").arg(program).arg(exitCode)
                          : QStringLiteral("%1 failed (exit code %2): %3")
                                .arg(program)
                                .arg(exitCode)
                                .arg(said);
}

QString ToolRun::LastErrorLine() const {
    const QList<QByteArray> lines = err.split('\n');
    // Searching from the end skips the empty piece that split leaves after a final newline:
    // "a\nb\n" gives "a", "b" and "", and the answer is "b".
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (const QByteArray line = it->trimmed(); !line.isEmpty())
            return QString::fromLocal8Bit(line);
    }
    return {};
}

WallpaperStatus ToolStatus(const QString& program, const ToolRun& run, int timeoutMs) {
    const QString lastLine = run.LastErrorLine();
    const QString said =
        lastLine.isEmpty() ? QString() : QStringLiteral(" It said: %1").arg(lastLine);
    switch (run.end) {
    case ToolEnd::NotStarted:
        return WallpaperStatus::Failure(
            -ENOENT, QStringLiteral("%1 is not installed or cannot be run.").arg(program));
    case ToolEnd::TimedOut:
        // Dividing by 1000.0 keeps fractions of a second: 10000 reads as 10 s, 1500 as 1.5 s.
        return WallpaperStatus::CannotTell(
            -ETIMEDOUT, QStringLiteral("%1 did not finish within %2 s and was stopped.%3")
                            .arg(program)
                            .arg(timeoutMs / 1000.0)
                            .arg(said));
    case ToolEnd::Crashed:
        return WallpaperStatus::Failure(
            -EIO, QStringLiteral("%1 ended abnormally.%2").arg(program, said));
    case ToolEnd::Exited:
        break;
    }
    if (run.exitCode == 0)
        return {};
    return WallpaperStatus::Failure(
        -EIO,
        QStringLiteral("%1 ended with exit code %2.%3").arg(program).arg(run.exitCode).arg(said));
}

ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs) {
    ToolRun run;
    QProcess process;
    // A tool that reads its input meets the end of file at once instead of waiting for someone to
    // type.
    process.setStandardInputFile(QProcess::nullDevice());
    platform::StartClean(process);
    process.start(program, arguments);
    // The untouched ToolRun already says NotStarted with exit code -1. The time-out counts anew
    // for each wait in this function.
    if (!process.waitForStarted(timeoutMs))
        return run;
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        // Some tools ignore a polite request to end while they wait for their desktop.
        process.kill();
        // kill() only sends the signal; this wait lets the process really end before its output is
        // read and the QProcess is destroyed.
        process.waitForFinished(timeoutMs);
        run.end = ToolEnd::TimedOut;
        run.err = process.readAllStandardError().left(kKeptOutputBytes);
        return run;
    }
    const bool exited = process.exitStatus() == QProcess::NormalExit;
    run.end = exited ? ToolEnd::Exited : ToolEnd::Crashed;
    // QProcess gives a meaningful exit code only after a normal exit, so a crash keeps -1.
    run.exitCode = exited ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().left(kKeptOutputBytes);
    run.err = process.readAllStandardError().right(kKeptOutputBytes);
    return run;
}

} // namespace desktop
