#pragma once

#include "desktop/desktop_wallpaper.h"

#include <QJsonObject>
#include <QString>

namespace desktop {

// The picture of a desktop's lock screen, where the lock screen shows a picture of its own
// instead of running screen-saver programs (GNOME, KDE Plasma). One class per desktop; the
// desktop's DesktopWay gives it.
class LockScreenPicture {
public:
    virtual ~LockScreenPicture() = default;

    // The facility's name for messages, e.g. "GSettings org.gnome.desktop.screensaver".
    virtual QString Name() const = 0;
    // What the lock screen shows now, as text that Restore takes; empty when it cannot be read.
    virtual QString Saved() const = 0;
    // Whether the lock screen shows the picture at `imagePath` now.
    virtual bool Shows(const QString& imagePath) const = 0;
    // Makes the lock screen show the picture at `imagePath`, stretched over the screen. The file
    // must stay: the lock screen reads it whenever it locks.
    virtual WallpaperStatus Show(const QString& imagePath) = 0;
    // Gives the lock screen what `saved` (an earlier Saved()) held.
    virtual WallpaperStatus Restore(const QString& saved) = 0;
};

// The values an earlier Saved() holds, a JSON object of key and value (nothing saved is no
// values); a failure naming the text when it is not such an object.
WallpaperStatus ReadSavedLockScreen(const QString& saved, QJsonObject* values);

} // namespace desktop
