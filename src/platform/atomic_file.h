#pragma once

#include <QString>
#include <string_view>

namespace platform {

// Replaces a file as a whole: the bytes go to a temporary file beside the target, are flushed
// to the disk and then renamed over the target. A reader sees the old file or the new one,
// never a mix; a writer killed half-way leaves the old file (and at worst a stale temporary).
// A symbolic link is followed: its target is replaced (beside itself) and the link stays. The new
// file keeps the mode of the one it replaces (0600 for a new file). A file that nobody may write
// (mode 0444 and the like) is left as it is: that is a failure.
// On failure the target is untouched and *error (when given) says why.
bool WriteFileAtomically(const QString& path, std::string_view bytes, QString* error = nullptr);

// Removes temporaries that writers of this path (or of the file its link names) left behind
// when they were killed. Call it only while holding the lock that every writer of the path
// takes.
void RemoveStaleTemporaries(const QString& path);

} // namespace platform
