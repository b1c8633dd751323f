#pragma once

#include <QString>

namespace platform {

// Makes the folder `path` (absolute) and every missing folder above it with mode 0700, whatever
// the umask, so that no other user can plant a file or a link in it; a folder of the user's
// that is there already with write access for others (one made under umask 000) is brought back
// to 0700 as well. True when `path` is a folder afterwards (not a link to one).
bool MakeOwnFolder(const QString& path);

} // namespace platform
