/*
 * Keeps the background updater going in two ways: a desktop entry in the user's autostart folder
 * starts it at login, and a detached process covers the current session. KeepWallpaperUpdating
 * either sets both up or removes the entry; a failed entry is only logged, and the start still
 * goes ahead. A named lock tells whether an updater already runs.
 */
#include "app/updater_autostart.h"

#include "app/autostart_entry.h"
#include "app/desktop_entry_word.h"

#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/named_lock.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr char kEntryName[] = "vantrel-orbilune-updater.desktop";

} // namespace

QString AutostartEntryPath() {
    const QString config = platform::GetSpecialFolderPath(platform::SpecialFolder::Config);
    return config.isEmpty() ? QString()
                            : config + QStringLiteral("/autostart/") + QLatin1String(kEntryName);
}

std::optional<QString> AutostartEntryText(const QString& programPath) {
    const std::optional<QString> word = DesktopEntryExecWord(programPath);
    if (!word)
        return std::nullopt;
    // A single arg() call does not scan the inserted text again, so percent signs in the word stay
    // as they are.
    return QString::fromUtf8(kAutostartEntryTemplate).arg(*word);
}

bool WriteAutostartEntry(const QString& programPath) {
    const QString path = AutostartEntryPath();
    if (path.isEmpty())
        return false;
    const std::optional<QString> entry = AutostartEntryText(programPath);
    if (!entry) {
        qWarning("vantrel-orbilune: cannot write the autostart entry %s: the program's path %s "
                 "holds a control character that a desktop entry cannot hold",
                 qUtf8Printable(path), qUtf8Printable(programPath));
        return false;
    }
    const QByteArray text = entry->toUtf8();
    QFile existing(path);
    // An entry with the same bytes is not written again; a missing or unreadable one falls through
    // to the write.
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
    // An entry that is already absent counts as removed, and so does an unknown config folder.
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
    QProcess process;
    process.setProgram(programPath);
    process.setArguments({QStringLiteral("/s")});
    platform::StartClean(process);
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        qWarning("vantrel-orbilune: cannot start the updater %s /s", qUtf8Printable(programPath));
        return 0;
    }
    return pid;
}

// Returns the new updater's process id. 0 covers mode 0, an updater already running and a failed
// start, so 0 alone is no sign of failure. Mode 0 does not stop an updater that runs.
qint64 KeepWallpaperUpdating(uint32_t mode, const QString& programPath) {
    if (mode == 0) {
        RemoveAutostartEntry();
        return 0;
    }
    WriteAutostartEntry(programPath);
    return UpdaterRunning() ? 0 : StartDetachedUpdater(programPath);
}
