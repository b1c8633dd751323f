#pragma once

#include <QString>
#include <optional>

namespace platform {

// The folder of the running executable (from /proc/self/exe), without a trailing slash;
// empty when it cannot be found. The data files that ship with the program lie there.
QString GetExecutableFolder();

// Makes GetExecutableFolder answer `folder` (an empty string: no folder) until it is called
// again with std::nullopt. For tests, which run from another folder than the programs.
void OverrideExecutableFolder(std::optional<QString> folder);

} // namespace platform
