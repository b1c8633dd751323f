/*
 * Switches the desktop's lock screen between the current image and the picture it had before, with
 * OldLock holding the latter in between. The first overload finds the session's lock screen and
 * owns it for the call; the second does the work on a pointer it only borrows.
 */
#include "app/lock_screen_install.h"

#include "desktop/desktop_choice.h"
#include "desktop/lock_screen.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"

#include <QCoreApplication>

#include <cstdio>

void InstallLockScreenPicture(CVOSettings& settings, bool install) {
    const std::unique_ptr<desktop::LockScreenPicture> lockScreen =
        desktop::CreateLockScreenPicture(desktop::DesktopSession::FromProcess());
    InstallLockScreenPicture(settings, install, lockScreen.get());
}

void InstallLockScreenPicture(CVOSettings& settings, bool install,
                              desktop::LockScreenPicture* lockScreen) {
    const QString picture = GetCurrentImagePath(settings.GetAltUpdate() == 1);
    if (lockScreen == nullptr || picture.isEmpty())
        return;
    const bool shown = lockScreen->Shows(picture);
    desktop::WallpaperStatus status;
    if (install) {
        // Saving now would overwrite OldLock with our own image and lose the earlier picture.
        if (shown)
            return;
        // Read before Show replaces it, but stored only once Show succeeds, so a failure leaves
        // OldLock untouched.
        const QString saved = lockScreen->Saved();
        status = lockScreen->Show(picture);
        if (status.Ok())
            settings.SetOldLock(saved);
    } else {
        // Another picture was chosen meanwhile, and it stays.
        if (!shown)
            return;
        status = lockScreen->Restore(settings.GetOldLock());
    }
    if (!status.Ok())
        std::fprintf(
            stderr, "vantrel-orbilune: %s\n",
            qUtf8Printable(QCoreApplication::translate("LockScreenInstall",
                                                       "the lock screen (%1) keeps its picture: %2")
                               .arg(lockScreen->Name(), status.reason)));
}
