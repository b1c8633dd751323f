/*
 * Works out where pictures and data files lie, starting from the user's special folders. Several
 * of these functions do more than return text: asking for a path in the data folder also makes the
 * folders leading to it. The names of the extra pictures are derived from the current image's
 * path, so writer and reader agree as long as both start from the same path.
 */
#include "settings/file_locations.h"

#include "platform/file_name.h"
#include "platform/file_status.h"
#include "platform/own_folder.h"
#include "platform/user_folders.h"
#include "settings/vo_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <unistd.h>

namespace {

// Makes the folder, ours alone (0700), unless it is there already; a failure shows later, when
// the file in it cannot be opened.
QString AppendFolder(const QString& parent, const char* name) {
    const QString path = parent + u'/' + QString::fromUtf8(name);
    platform::MakeOwnFolder(path);
    return path;
}

} // namespace

QString GetAppDataFolderPath() {
    const QString localAppData =
        platform::GetSpecialFolderPath(platform::SpecialFolder::LocalAppData);
    if (localAppData.isEmpty())
        return QString();
    // The inner call runs first, so the parent exists before the folder inside it is made.
    return AppendFolder(AppendFolder(localAppData, "Vantrel Software"), "Orbilune");
}

QString GetAppDataFilePath(const QString& name) {
    const QString folder = GetAppDataFolderPath();
    return folder.isEmpty() ? name : folder + u'/' + name;
}

QString GetBM2MonthPath(int month) {
    const QString folder = GetProgramFolder();
    if (folder.isEmpty())
        return QString();
    // The month is padded to two digits: 3 gives "03.jpg".
    return QStringLiteral("%1/bm2/%2.jpg").arg(folder).arg(month, 2, 10, QChar(u'0'));
}

QString GetWallpaperFolderPath() {
    return platform::GetSpecialFolderPath(platform::SpecialFolder::Wallpapers);
}

// Only the chosen output's folder is looked up, so asking for one does not make the other.
QString GetCurrentImagePath(bool alternativeOutput) {
    const QString folder = alternativeOutput ? GetWallpaperFolderPath() : GetAppDataFolderPath();
    if (folder.isEmpty())
        return QString();
    return folder + (alternativeOutput ? QStringLiteral("/Orbilune.jpg")
                                       : QStringLiteral("/Vantrel Orbilune Current Image.bmp"));
}

QString CurrentImageFolderProblem(bool alternativeOutput) {
    const platform::SpecialFolder base = alternativeOutput ? platform::SpecialFolder::Wallpapers
                                                           : platform::SpecialFolder::LocalAppData;
    const QString location = platform::SpecialFolderLocation(base);
    if (location.isEmpty())
        return QStringLiteral("no data folder is named (HOME and XDG_DATA_HOME are not set)");
    const QString folder =
        alternativeOutput ? location : location + QStringLiteral("/Vantrel Software/Orbilune");
    // This call comes before the checks because it also tries to make the folder; a first run is
    // then not reported as a problem.
    const QString path = GetCurrentImagePath(alternativeOutput);
    const QByteArray name = platform::FileNameBytes(QFileInfo(path).absolutePath());
    if (path.isEmpty() || !platform::IsFolder(QFileInfo(path).absolutePath()))
        return QStringLiteral("the folder %1 cannot be made").arg(folder);
    // Creating a file in a folder takes both write and search permission, so both are tested.
    if (::access(name.constData(), W_OK | X_OK) != 0)
        return QStringLiteral("the folder %1 cannot be written: %2")
            .arg(folder, qt_error_string(errno));
    return QString();
}

QString GetDesktopFolderPath() {
    return platform::GetSpecialFolderPath(platform::SpecialFolder::Desktop);
}

namespace {

// "<folder>/<base><tail>.<suffix>" for the current image "<folder>/<base>.<suffix>".
QString CurrentImageSibling(const QString& currentImagePath, const QString& tail) {
    // Only the last extension is split off, so "Orbilune.jpg" with the tail " DP-1" becomes
    // "Orbilune DP-1.jpg"; a name without an extension gets no trailing dot.
    const QFileInfo info(currentImagePath);
    QString path = info.path() + u'/' + info.completeBaseName() + tail;
    if (!info.suffix().isEmpty())
        path += u'.' + info.suffix();
    return path;
}

} // namespace

// A slash in the monitor's name becomes '_', so the result stays in the current image's folder:
// "DP/1" gives "DP_1". An empty name becomes "monitor", which keeps the path different from the
// current image's own.
QString MonitorImagePath(const QString& currentImagePath, const QString& monitor) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString name = monitor;
    name.replace(unsafe, QStringLiteral("_"));
    return CurrentImageSibling(currentImagePath,
                               u' ' + (name.isEmpty() ? QStringLiteral("monitor") : name));
}

QString WholeDesktopImagePath(const QString& currentImagePath) {
    // MonitorImagePath never leaves parentheses in a name, so no monitor's picture can take this
    // path.
    return CurrentImageSibling(currentImagePath, QStringLiteral(" (all monitors)"));
}
