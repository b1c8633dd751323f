#pragma once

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

// The same reset, for code that forks by itself: call it in the child before exec. Uses only
// async-signal-safe calls.
void ResetSignalsInChild() noexcept;

} // namespace platform
