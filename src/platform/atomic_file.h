#pragma once

#include <QString>
#include <string_view>

namespace platform {

// Replaces a file as a whole: the bytes go to a temporary file beside the target, are flushed
// to the disk and then renamed over the target. A reader sees the old file or the new one,
// never a mix; a writer killed half-way leaves the old file (and at worst a stale temporary).
// On failure the target is untouched and *error (when given) says why.
bool WriteFileAtomically(const QString& path, std::string_view bytes, QString* error = nullptr);

// Removes temporaries that writers of this path left behind when they were killed. Call it
// only while holding the lock that every writer of the path takes.
void RemoveStaleTemporaries(const QString& path);

} // namespace platform
