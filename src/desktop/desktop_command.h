#pragma once

#include "desktop/desktop_wallpaper.h"

#include <QString>
#include <QStringList>

namespace desktop {

// How long a desktop's own command-line tool may take to hand the picture over.
inline constexpr int kDesktopCommandTimeoutMs = 10000;

// What running a desktop's tool came to.
struct DesktopCommandResult {
    enum class End { NotFound, NotStarted, TimedOut, Crashed, Exited };
    End end = End::NotStarted;
    int exitCode = 0;
    QString lastErrorLine; // the last non-empty line it wrote on stderr
};

// Runs `program` (looked up on PATH) with `arguments`, no shell in between, its input empty and
// its output dropped, and waits for it at most `timeoutMs`; one that takes longer is killed.
DesktopCommandResult RunDesktopCommand(const QString& program, const QStringList& arguments,
                                       int timeoutMs = kDesktopCommandTimeoutMs);

// The wallpaper step's outcome when the tool's exit is its only answer: a tool that ended with
// 0 took the picture; one that did not end in time may still do so later (uncertain); any other
// end is a failure, with a sentence naming the tool.
WallpaperStatus DesktopCommandStatus(const QString& program, const DesktopCommandResult& result,
                                     int timeoutMs = kDesktopCommandTimeoutMs);

} // namespace desktop
