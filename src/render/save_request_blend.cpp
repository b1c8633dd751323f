#include "render/save_request_blend.h"

#include "settings/file_locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <limits>

namespace render {
namespace {

// The host part of the name: the host name with anything but letters, digits and dots made
// '_', so that it stays one plain part of a file name.
QString HostPart() {
    QString host = QSysInfo::machineHostName();
    if (host.isEmpty())
        host = QStringLiteral("localhost");
    for (QChar& c : host) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.')
            c = u'_';
    }
    return host;
}

// True unless the process is known to be gone (a process of another user still counts).
bool ProcessRuns(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

QString SaveRequestBlendPath() {
    return GetAppDataFilePath(QStringLiteral("bm2xform-%1-%2.jpg")
                                  .arg(HostPart())
                                  .arg(QCoreApplication::applicationPid()));
}

void RemoveAbandonedSaveRequestBlends() {
    const QString folder = GetAppDataFolderPath();
    if (folder.isEmpty())
        return;
    // The blend itself, or the temporary beside it that a write renames into place.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^bm2xform-(.+)-(\d{1,10})\.jpg(\.[A-Za-z0-9]{6})?$)"));
    const QString host = HostPart();
    const qint64 self = QCoreApplication::applicationPid();
    QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("bm2xform-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch() || match.captured(1) != host)
            continue;
        const qint64 pid = match.captured(2).toLongLong();
        if (pid != self && !ProcessRuns(pid))
            dir.remove(name);
    }
}

} // namespace render
