#include "settings/settings_file_watch.h"

#include "platform/registry.h"

#include <QFileInfo>

namespace {

// How long the file must be left alone before its change counts: one save is a lock, a new
// file and a rename; an editor may write a file in several steps.
constexpr int kSettleMs = 300;

} // namespace

SettingsFileWatch::SettingsFileWatch(QObject* parent)
    : QObject(parent), m_file(platform::RegistryHiveLocation()) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &SettingsFileWatch::OnSettled);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle,
            qOverload<>(&QTimer::start));
    WatchWhatIsThere();
}

// The file and its folder, each where it exists; while the folder is missing, the folder
// above it, which tells when it appears.
void SettingsFileWatch::WatchWhatIsThere() {
    if (m_file.isEmpty())
        return;
    const QString folder = QFileInfo(m_file).path();
    const QString above = QFileInfo(folder).path();
    const bool folderThere = QFileInfo(folder).isDir();
    if (folderThere && m_watcher.directories().contains(above))
        m_watcher.removePath(above);
    for (const QString& path : folderThere ? QStringList{m_file, folder} : QStringList{above}) {
        if (QFileInfo::exists(path) && !m_watcher.files().contains(path) &&
            !m_watcher.directories().contains(path))
            m_watcher.addPath(path);
    }
}

void SettingsFileWatch::OnSettled() {
    WatchWhatIsThere();
    emit changed();
}
