#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Follows the settings file: `changed` comes once a burst of writes has settled, whoever wrote
// it (a settings window, another tool, an editor). Saves replace the file by renaming a new
// one into place, which ends a watch on the file itself, so its folder is watched too and the
// file is watched again whenever it is there. A file or folder made after the start is found
// as well, as long as the configuration folder above them exists.
class SettingsFileWatch : public QObject {
    Q_OBJECT
public:
    explicit SettingsFileWatch(QObject* parent = nullptr);

signals:
    void changed();

private:
    void WatchWhatIsThere();
    void OnSettled();

    QString m_file;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};
