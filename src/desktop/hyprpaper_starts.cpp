/*
 * Watches the Hyprland instance's folders and emits started() when the socket found there differs
 * from the one remembered. The constructor records the socket already present as the baseline, so
 * a hyprpaper that was running before is not reported; each later folder change runs Look, which
 * compares and then moves the baseline.
 */
#include "desktop/hyprpaper_starts.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <sys/stat.h>

namespace desktop {
namespace {

// The socket in `folder`, told apart from one made before even under the same inode; none when
// there is none.
HyprpaperStarts::Socket SocketIn(const QString& folder) {
    struct stat st {};
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/.hyprpaper.sock"));
    if (lstat(path.constData(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return {};
    // An inode number can be reused once the old socket is deleted, so the change time in
    // nanoseconds is part of the identity.
    return {quint64(st.st_ino), qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

} // namespace

HyprpaperStarts::HyprpaperStarts(const QString& signature, const QString& runtimeFolder,
                                 QObject* parent)
    : QObject(parent) {
    // A slash would make the signature name some other folder than one directly under the base.
    if (signature.isEmpty() || signature.contains(u'/'))
        return;
    QStringList folders;
    for (const QString& base :
         {runtimeFolder.isEmpty() ? QString() : runtimeFolder + QStringLiteral("/hypr"),
          QStringLiteral("/tmp/hypr")}) {
        const QString folder = base + u'/' + signature;
        if (!base.isEmpty() && QFileInfo(folder).isDir())
            folders << folder;
    }
    if (folders.isEmpty())
        return;
    m_folders = new QFileSystemWatcher(folders, this);
    connect(m_folders, &QFileSystemWatcher::directoryChanged, this, &HyprpaperStarts::Look);
    for (const QString& folder : folders) {
        if (const Socket socket = SocketIn(folder); socket != Socket{})
            m_socket = socket;
    }
}

QStringList HyprpaperStarts::Folders() const {
    return m_folders ? m_folders->directories() : QStringList();
}

void HyprpaperStarts::Look() {
    Socket socket;
    for (const QString& folder : Folders()) {
        if (const Socket found = SocketIn(folder); found != Socket{})
            socket = found;
    }
    // The watcher fires for any entry added or removed, so an unchanged socket stays silent. A
    // vanished one only resets the baseline to {0, 0}, and the next socket then counts as new.
    const bool anew = socket != Socket{} && socket != m_socket;
    m_socket = socket;
    if (anew)
        emit started();
}

} // namespace desktop
