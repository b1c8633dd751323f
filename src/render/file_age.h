#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace render {

// The age of a cache file in whole hours (now minus its last-write time, truncated toward
// zero); nothing when the file cannot be opened or its time cannot be read, and nothing as well
// when its last-write time lies ahead of the clock (the stamp of a clock that ran ahead, which
// tells nothing of the file's age): callers refresh a file of unknown age, and the file they
// write then bears the true time.
std::optional<int64_t> FileAgeHours(const QString& path);

} // namespace render
