#pragma once

#include <QString>
#include <optional>

namespace platform {

// The folder of the running executable (from /proc/self/exe), without a trailing slash;
// empty when it cannot be found. The programs lie there side by side.
QString GetExecutableFolder();

// The program `name` beside the running one: in GetExecutableFolder(). Empty when that folder is
// unknown.
QString ProgramBesideThisOne(const QString& name);

// Makes GetExecutableFolder answer `folder` (an empty string: no folder) until it is called
// again with std::nullopt. For tests, which run from another folder than the programs.
void OverrideExecutableFolder(std::optional<QString> folder);

// The folder of the data that ships with programs that lie in `executableFolder`: for an
// installed program (<prefix>/bin) its data folder <prefix>/share/vantrel-orbilune, when that
// folder exists; otherwise the executable folder itself, as in the build tree, where programs
// and data lie side by side. Without a trailing slash; empty for an empty executable folder.
QString DataFolderFor(const QString& executableFolder);

// DataFolderFor(GetExecutableFolder()).
QString GetDataFolder();

} // namespace platform
