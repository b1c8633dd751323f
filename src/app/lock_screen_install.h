#pragma once

class CVOSettings;

namespace desktop {
class LockScreenPicture;
}

// The picture of the desktop's lock screen, where the lock screen shows a picture of its own
// instead of running screen-saver programs (GNOME, KDE Plasma): the desktop modes that serve
// the screen saver put the current image there, the others give back what was there before.

// With `install`: unless the lock screen shows the current image already, remembers what it
// shows in the settings' OldLock and makes it show the current image (the file each live render
// replaces, so the picture stays current and its path stays valid). Without `install`: only
// while the lock screen shows the current image, gives it back what OldLock holds. Failures
// change nothing and only leave a line on stderr.
void InstallLockScreenPicture(CVOSettings& settings, bool install);
// The same with a lock screen of the caller's choosing (nothing: the desktop has none to set).
void InstallLockScreenPicture(CVOSettings& settings, bool install,
                              desktop::LockScreenPicture* lockScreen);
