#pragma once

#include "desktop/desktop_wallpaper.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace desktop {

// How long a desktop's command-line tool may take for one call.
inline constexpr int kToolTimeoutMs = 10000;

// What one run of a tool came to.
// How a tool's run ended.
enum class ToolEnd {
    NotStarted, // the program is not installed (or cannot be run)
    TimedOut,   // it did not end within the time-out, and was killed
    Crashed,    // it ended abnormally, without an exit code
    Exited,     // it ended by itself, with an exit code
};

struct ToolRun {
    ToolEnd end = ToolEnd::NotStarted;
    int exitCode = -1; // when it exited
    QByteArray out, err;

    bool Ok() const { return end == ToolEnd::Exited && exitCode == 0; }
    // Why the run did not succeed, as a sentence naming the program; empty when it did.
    QString Failure(const QString& program) const;
    // The last line it wrote on stderr that is not empty.
    QString LastErrorLine() const;
};

// Runs `program` with `arguments`, without a shell, and waits at most `timeoutMs` for it; a
// program that takes longer is killed.
ToolRun RunTool(const QString& program, const QStringList& arguments,
                int timeoutMs = kToolTimeoutMs);

// The wallpaper step's outcome when a tool's exit is its only answer: a tool that ended with 0
// took the picture; one that did not end in time may still do so later (uncertain); any other
// end is a failure, with a sentence naming the tool and what it said last.
WallpaperStatus ToolStatus(const QString& program, const ToolRun& run,
                           int timeoutMs = kToolTimeoutMs);

} // namespace desktop
