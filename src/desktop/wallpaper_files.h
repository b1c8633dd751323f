#pragma once

#include "platform/file_lock.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace desktop {

// Desktops keep a wallpaper by its file name and do not notice a file changed under the same
// name, and some turn black when the file they show disappears. So every picture is handed to
// the desktop under a name of its own ("Vantrel Orbilune Wallpaper 1797116400042.bmp" in one
// folder), a hard link to the rendered file (a copy across file systems), and the older names
// are removed only once the desktop has taken the new one. The rendered file stays in place.
// Several updaters may share the folder: each hands its pictures over and cleans up while it
// holds the folder's lock, and removes only pictures older than those it has just handed over,
// so a picture that a desktop may still show is never removed.
class WallpaperFiles {
public:
    explicit WallpaperFiles(QString folder) : m_folder(std::move(folder)) {}

    // A fresh name for `source`'s picture, with `source`'s extension: a number above every one
    // in the folder and every one given before (the clock's milliseconds at least). Empty when the
    // folder cannot be made or the file neither linked nor copied (for example when `source` does
    // not exist).
    // With a monitor, its name (kept to letters, digits, '.', '_' and '-') follows the number.
    QString Publish(const QString& source, const QString& monitor = {}) const;

    // Our pictures in the folder, oldest number first.
    QStringList Published() const;

    // Waits until this process holds the folder's lock (shared with every process of the user,
    // dropped when the result goes or the process ends), making the folder when missing; at
    // most kLockPatience, and not once the process is closing. A lock whose file cannot be
    // opened is not held either (see FileLockState).
    std::unique_ptr<platform::FileLock> Lock() const;
    // Longer than any wallpaper step takes (a desktop is given 10 seconds a call).
    static constexpr std::chrono::seconds kLockPatience{60};

    // Removes our pictures with a number below every one of `generation` (the pictures handed
    // over together in one wallpaper step); nothing when `generation` holds none of ours.
    void RemoveOlderThan(const QStringList& generation) const;

    // Removes `path` when it is one of ours.
    void Remove(const QString& path) const;

    const QString& Folder() const { return m_folder; }
    QString LockPath() const { return m_folder + QStringLiteral("/.lock"); }

private:
    QString m_folder;
};

} // namespace desktop
