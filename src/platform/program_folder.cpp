/*
 * Finds the running program's folder through the link /proc/self/exe and builds the paths of
 * neighbouring programs and of the data folder on it. A folder set as an override, guarded by a
 * mutex, takes the place of the link's answer for everything built on it.
 */
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace platform {
namespace {

std::mutex g_overrideMutex;
std::optional<QString> g_override;

} // namespace

QString GetExecutableFolder() {
    {
        std::lock_guard lock(g_overrideMutex);
        // The copy is made while the lock is held, so another thread cannot replace the string
        // midway.
        if (g_override)
            return *g_override;
    }
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    const QString target = executable.symLinkTarget();
    if (target.isEmpty())
        return QString();
    return QFileInfo(target).absolutePath();
}

void OverrideExecutableFolder(std::optional<QString> folder) {
    std::lock_guard lock(g_overrideMutex);
    g_override = std::move(folder);
}

QString ProgramBesideThisOne(const QString& name) {
    const QString folder = GetExecutableFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

QString DataFolderFor(const QString& executableFolder) {
    if (executableFolder.isEmpty())
        return QString();
    // cleanPath resolves the ".." in the text alone: "/usr/bin" gives
    // "/usr/share/vantrel-orbilune".
    const QString installed =
        QDir::cleanPath(executableFolder + QStringLiteral("/../share/vantrel-orbilune"));
    return QFileInfo(installed).isDir() ? installed : executableFolder;
}

QString GetDataFolder() {
    return DataFolderFor(GetExecutableFolder());
}

} // namespace platform
