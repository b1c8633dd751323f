#pragma once

#include <QString>

namespace platform {

// The folder of the program's locks and lists of running helpers, made when missing:
// "vantrel-orbilune" in XDG_RUNTIME_DIR when that is a folder of the user's (owned by the user,
// mode 0700, no access for others, not a link); otherwise a private folder of its own,
// "vantrel-orbilune/runtime" in the user's cache folder ($XDG_CACHE_HOME, default ~/.cache),
// and standard error says so once. Our own folder is 0700 and the user's in either place; empty
// when neither can be had. Files in it are opened without following links.
QString RuntimeFolder();

} // namespace platform
