#pragma once

#include "platform/program_folder.h"

namespace testsupport {

// Makes the program folder `folder` (empty: none) for the life of the object.
class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(const QString& folder) {
        platform::OverrideExecutableFolder(folder);
    }
    ~ScopedProgramFolder() { platform::OverrideExecutableFolder(std::nullopt); }
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;
};

} // namespace testsupport
