#include "desktop/tool_command.h"

#include <QProcess>

namespace desktop {

QString ToolRun::Failure(const QString& program) const {
    if (!started)
        return QStringLiteral("%1 is not installed or cannot be run.").arg(program);
    if (timedOut)
        return QStringLiteral("%1 did not finish in time.").arg(program);
    if (!finished)
        return QStringLiteral("%1 crashed.").arg(program);
    if (exitCode == 0)
        return {};
    const QString said = QString::fromLocal8Bit(err.isEmpty() ? out : err).trimmed();
    return said.isEmpty() ? QStringLiteral("%1 failed (exit code %2).").arg(program).arg(exitCode)
                          : QStringLiteral("%1 failed (exit code %2): %3")
                                .arg(program)
                                .arg(exitCode)
                                .arg(said);
}

ToolRun RunTool(const QString& program, const QStringList& arguments, int timeoutMs) {
    ToolRun run;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return run;
    run.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        run.timedOut = true;
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = run.finished ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace desktop
