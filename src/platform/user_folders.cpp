#include "platform/user_folders.h"

#include "platform/own_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

// Whether the folder is named by the environment: by its own XDG variable when that holds an
// absolute path, else through HOME. Without either, Qt would fall back on the root folder,
// which is no user's folder.
bool IsNamed(SpecialFolder folder) {
    if (QDir::isAbsolutePath(qEnvironmentVariable("HOME")))
        return true;
    switch (folder) {
    case SpecialFolder::LocalAppData:
    case SpecialFolder::Wallpapers:
        return QDir::isAbsolutePath(qEnvironmentVariable("XDG_DATA_HOME"));
    case SpecialFolder::Config:
        return QDir::isAbsolutePath(qEnvironmentVariable("XDG_CONFIG_HOME"));
    case SpecialFolder::Desktop:
        return true; // the user-dirs file may name it; Qt then falls back on its own rules
    }
    return false;
}

QString UnmadeFolderPath(SpecialFolder folder) {
    if (!IsNamed(folder))
        return QString();
    switch (folder) {
    case SpecialFolder::LocalAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case SpecialFolder::Config:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case SpecialFolder::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case SpecialFolder::Wallpapers: {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        return data.isEmpty() ? QString() : data + QStringLiteral("/backgrounds");
    }
    }
    return QString();
}

} // namespace

QString SpecialFolderLocation(SpecialFolder folder) {
    QString path = UnmadeFolderPath(folder);
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QString();
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString GetSpecialFolderPath(SpecialFolder folder) {
    const QString path = SpecialFolderLocation(folder);
    // A missing one is made private (0700) whatever the umask, as the XDG rules ask; one that is
    // there keeps the mode the user gave it.
    if (path.isEmpty() || !(QFileInfo(path).isDir() || MakeOwnFolder(path)))
        return QString();
    return path;
}

} // namespace platform
