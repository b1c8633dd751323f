#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <utility>

class QFileSystemWatcher;

namespace desktop {

// Tells when Hyprland's hyprpaper starts or restarts: it then shows the wallpapers of its own
// configuration, so a picture handed to the one before is gone until it is handed again. A
// hyprpaper that starts makes its socket, ".hyprpaper.sock", in the Hyprland instance's folder
// ($XDG_RUNTIME_DIR/hypr/<instance>, or /tmp/hypr/<instance> before Hyprland 0.40); a socket
// made anew there is reported.
class HyprpaperStarts : public QObject {
    Q_OBJECT
public:
    // Follows the instance `signature` ($HYPRLAND_INSTANCE_SIGNATURE) in `runtimeFolder`
    // ($XDG_RUNTIME_DIR); nothing is reported when neither folder is there.
    HyprpaperStarts(const QString& signature, const QString& runtimeFolder,
                    QObject* parent = nullptr);

    // The instance folders followed.
    QStringList Folders() const;

    // A socket file: its inode and when it was made (nanoseconds since the epoch).
    using Socket = std::pair<quint64, qint64>;

signals:
    void started();

private:
    void Look();

    QFileSystemWatcher* m_folders = nullptr;
    Socket m_socket; // the socket at the last look; {0, 0} when there was none
};

} // namespace desktop
