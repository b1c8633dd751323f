#pragma once

#include <QString>
#include <QStringList>

class QProcess;

namespace platform {

// Where a child runs: in the caller's session and process group, or in a session of its own,
// where no signal meant for the caller's group reaches it (a program that is to outlive us).
enum class ChildSession { Shared, Own };

// Makes the programs `process` starts (start() and startDetached()) begin as a freshly logged-in
// user's would: no signal blocked and every signal at its default action. A process inherits
// both across exec, and a program of ours blocks its termination signals to read them from a
// descriptor, which would leave a child that cannot be ended politely. Replaces any child
// process modifier set before.
void StartClean(QProcess& process, ChildSession session = ChildSession::Shared);

// Starts `program` (looked for on PATH) with `arguments` so that it outlives us: detached (its
// parent is not this process, so it never waits as a zombie for us), in a session of its own,
// with the signals reset as above, its standard input and output on /dev/null and its error
// output in `errorFile` (created or emptied). QProcess::startDetached cannot give the reset
// before Qt 6.6. Returns its process id once it runs the program; 0 when it could not be
// started.
qint64 StartDetachedClean(const QString& program, const QStringList& arguments,
                          const QString& errorFile);

// The same reset, for code that forks by itself: call it in the child before exec. Uses only
// async-signal-safe calls.
void ResetSignalsInChild() noexcept;

} // namespace platform
