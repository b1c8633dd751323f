#include "platform/user_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {

QString UnmadeFolderPath(SpecialFolder folder) {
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

QString GetSpecialFolderPath(SpecialFolder folder) {
    QString path = UnmadeFolderPath(folder);
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QString();
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (!QDir().mkpath(path))
        return QString();
    return path;
}

} // namespace platform
