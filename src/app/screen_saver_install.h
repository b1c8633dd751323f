#pragma once

#include <QString>

class CVOSettings;

// Making this system's screen-saver program the one xscreensaver runs, and giving back the one
// chosen before. xscreensaver (and every locker that runs its savers) reads the user's choice
// from ~/.xscreensaver; a running xscreensaver notices the change by itself.

// "vantrel-orbilune-screensaver" in the running program's own folder (<prefix>/bin when
// installed); empty when that folder is unknown.
QString ScreenSaverProgramPath();

// The entry that runs `programPath` in xscreensaver's list of programs: the path (quoted for
// the shell when it needs to be) followed by "-root". Empty for a path holding a control
// character or a backslash: the list separates its entries by lines and by "\n".
QString ScreenSaverCommand(const QString& programPath);

// With `install`: unless xscreensaver already runs this system's screen saver alone, remembers
// the entry it runs alone (empty when it runs none alone, as in random mode) in the settings'
// OldSS, adds this system's entry to the list if it is missing, selects it and sets the mode to
// "one". Without `install`: only while this system's entry is the one selected, selects OldSS's
// entry again, or sets the mode to "random" when OldSS is empty or no longer listed. Every
// other line of the file is kept; a missing file is created. Failures (and a program path that
// the list cannot hold) change nothing and only leave a line on stderr.
void InstallScreenSaver(CVOSettings& settings, bool install);
