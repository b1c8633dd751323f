#pragma once

#include "desktop/lock_screen.h"

#include <memory>

namespace desktop {

// GNOME's lock screen picture in GSettings: org.gnome.desktop.screensaver's picture-uri (an
// escaped file URI) and picture-options. What it showed before is kept as a JSON object of the
// two keys' own values, null for a key left at its default (which Restore resets). A schema
// that is not installed, or a settings store that keeps nothing, makes every step fail; it
// never ends the process.
class GnomeLockScreen : public LockScreenPicture {
public:
    QString Name() const override;
    QString Saved() const override;
    bool Shows(const QString& imagePath) const override;
    WallpaperStatus Show(const QString& imagePath) override;
    WallpaperStatus Restore(const QString& saved) override;
};

std::unique_ptr<LockScreenPicture> CreateGnomeLockScreen();

} // namespace desktop
