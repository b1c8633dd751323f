#include "app/updater_autostart.h"

#include "app/autostart_entry.h"

#include "platform/atomic_file.h"
#include "platform/named_lock.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr char kEntryName[] = "vantrel-orbilune-updater.desktop";

// A path as one argument of a desktop entry's Exec key: quoted when it holds anything but
// plain characters, with the characters the desktop-entry format reserves escaped.
QString QuotedExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`=%");
    bool plain = !argument.isEmpty();
    for (QChar c : argument)
        plain = plain && !reserved.contains(c);
    if (plain)
        return argument;
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    // The Exec key is itself a string value, so its backslashes are escaped once more, and a
    // literal percent sign is doubled.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'%', QStringLiteral("%%"));
    return quoted;
}

} // namespace

QString AutostartEntryPath() {
    const QString config = platform::GetSpecialFolderPath(platform::SpecialFolder::Config);
    return config.isEmpty() ? QString()
                            : config + QStringLiteral("/autostart/") + QLatin1String(kEntryName);
}

QString AutostartEntryText(const QString& programPath) {
    return QString::fromUtf8(kAutostartEntryTemplate).arg(QuotedExecArgument(programPath));
}

bool WriteAutostartEntry(const QString& programPath) {
    const QString path = AutostartEntryPath();
    if (path.isEmpty())
        return false;
    const QByteArray text = AutostartEntryText(programPath).toUtf8();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return true;
    QString error;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
        !platform::WriteFileAtomically(path, std::string_view(text.constData(), text.size()),
                                       &error)) {
        qWarning("vantrel-orbilune: cannot write the autostart entry %s: %s", qUtf8Printable(path),
                 qUtf8Printable(error));
        return false;
    }
    return true;
}

bool RemoveAutostartEntry() {
    const QString path = AutostartEntryPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    if (QFile::remove(path))
        return true;
    qWarning("vantrel-orbilune: cannot remove the autostart entry %s", qUtf8Printable(path));
    return false;
}

bool UpdaterRunning() {
    return platform::NamedLockExists(QString::fromLatin1(kUpdaterLockName));
}

qint64 StartDetachedUpdater(const QString& programPath) {
    qint64 pid = 0;
    if (!QProcess::startDetached(programPath, {QStringLiteral("/s")}, QString(), &pid)) {
        qWarning("vantrel-orbilune: cannot start the updater %s /s", qUtf8Printable(programPath));
        return 0;
    }
    return pid;
}

qint64 KeepWallpaperUpdating(uint32_t mode, const QString& programPath) {
    if (mode == 0) {
        RemoveAutostartEntry();
        return 0;
    }
    WriteAutostartEntry(programPath);
    return UpdaterRunning() ? 0 : StartDetachedUpdater(programPath);
}
