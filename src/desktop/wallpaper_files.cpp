#include "desktop/wallpaper_files.h"

#include "desktop/wallpaper_pictures.h"
#include "platform/file_name.h"
#include "platform/own_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace desktop {
namespace {

const QString kPrefix = QStringLiteral("Vantrel Orbilune Wallpaper ");

// The number of one of our file names, or -1.
qint64 NumberOf(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^Vantrel Orbilune Wallpaper (\\d{8,})( [A-Za-z0-9._-]+)?(\\.[^./]*)?$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The highest number this process has given, for two pictures within one millisecond.
std::atomic<qint64> g_lastGiven{0};

QString Given(qint64 number, const QString& path) {
    qint64 last = g_lastGiven.load();
    while (last < number && !g_lastGiven.compare_exchange_weak(last, number)) {
    }
    return path;
}

} // namespace

QStringList WallpaperFiles::Published() const {
    QList<std::pair<qint64, QString>> numbered;
    const QStringList names = QDir(m_folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names) {
        if (const qint64 n = NumberOf(name); n >= 0)
            numbered.append({n, m_folder + u'/' + name});
    }
    std::sort(numbered.begin(), numbered.end());
    QStringList paths;
    for (const auto& entry : numbered)
        paths << entry.second;
    return paths;
}

QString WallpaperFiles::Publish(const QString& source, const QString& monitor) const {
    if (m_folder.isEmpty() || !QFileInfo(source).isFile() || !platform::MakeOwnFolder(m_folder))
        return QString();
    // Numbers follow the clock in milliseconds, so that a name is not given again even when
    // the pictures that had the highest numbers are gone meanwhile: a desktop that still
    // remembers such a name would not load the new picture.
    qint64 next = std::max(QDateTime::currentMSecsSinceEpoch(), g_lastGiven.load() + 1);
    for (const QString& path : Published())
        next = std::max(next, NumberOf(QFileInfo(path).fileName()) + 1);
    const QString suffix = QFileInfo(source).suffix();
    const QByteArray from = platform::FileNameBytes(source);
    // Another instance may take the same number at the same moment: link() never overwrites.
    for (int attempt = 0; attempt < 100; ++attempt, ++next) {
        QString target =
            m_folder + u'/' + kPrefix + QStringLiteral("%1").arg(next, 8, 10, QChar(u'0'));
        if (!monitor.isEmpty())
            target += u' ' + SafeMonitorName(monitor);
        if (!suffix.isEmpty())
            target += u'.' + suffix;
        if (::link(from.constData(), platform::FileNameBytes(target).constData()) == 0)
            return Given(next, target);
        if (errno == EEXIST)
            continue;
        // Another file system, or one without hard links: a copy (QFile::copy never overwrites).
        if (QFile::copy(source, target))
            return Given(next, target);
        if (!QFileInfo::exists(target))
            return QString();
    }
    return QString();
}

std::unique_ptr<platform::FileLock> WallpaperFiles::Lock() const {
    platform::MakeOwnFolder(m_folder);
    return std::make_unique<platform::FileLock>(LockPath(), kLockPatience);
}

void WallpaperFiles::RemoveOlderThan(const QStringList& generation) const {
    qint64 oldest = -1;
    for (const QString& path : generation) {
        const qint64 n = NumberOf(QFileInfo(path).fileName());
        if (n >= 0 && (oldest < 0 || n < oldest))
            oldest = n;
    }
    if (oldest < 0)
        return;
    for (const QString& path : Published()) {
        if (NumberOf(QFileInfo(path).fileName()) < oldest)
            QFile::remove(path);
    }
}

void WallpaperFiles::Remove(const QString& path) const {
    if (QFileInfo(path).absolutePath() ==
            QFileInfo(m_folder + QStringLiteral("/x")).absolutePath() &&
        NumberOf(QFileInfo(path).fileName()) >= 0)
        QFile::remove(path);
}

} // namespace desktop
