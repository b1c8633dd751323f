#pragma once

#include <QString>
#include <QStringList>

namespace desktop {

// Desktops keep a wallpaper by its file name and do not notice a file changed under the same
// name, and some turn black when the file they show disappears. So every picture is handed to
// the desktop under a name of its own ("Vantrel Orbilune Wallpaper 1797116400042.bmp" in one
// folder), a hard link to the rendered file (a copy across file systems), and the older names
// are removed only once the desktop has taken the new one. The rendered file stays in place.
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

    // Removes every picture of ours except `keep`.
    void RemoveAllBut(const QString& keep) const;
    void RemoveAllBut(const QStringList& keep) const;

    // Removes `path` when it is one of ours.
    void Remove(const QString& path) const;

    const QString& Folder() const { return m_folder; }

private:
    QString m_folder;
};

} // namespace desktop
