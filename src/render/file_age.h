#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace render {

// The age of a cache file in whole hours (now minus its last-write time, truncated toward
// zero); nothing when the file cannot be opened or its time cannot be read. A file written in
// the future has a negative age, which callers treat as fresh.
std::optional<int64_t> FileAgeHours(const QString& path);

} // namespace render
