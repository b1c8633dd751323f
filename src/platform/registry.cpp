/*
 * Reads and writes one section of the user's settings file. Open and Create load the file into a
 * snapshot, the setters only add to a list of pending values, and queries look through that list
 * before the snapshot. Close alone writes: it locks, reads the file afresh, merges the pending
 * values and replaces the file. The destructor calls Close as well, so letting a key go out of
 * scope saves it, but only a direct call to Close tells the caller whether that worked.
 */
#include "platform/registry.h"

#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/own_folder.h"
#include "platform/user_folders.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace platform {
namespace {

// A hive is a few kilobytes; anything past this is not ours to load into memory.
constexpr qint64 kMaxHiveBytes = 64 * 1024 * 1024;

// How long a write waits for the settings file's lock.
constexpr std::chrono::seconds kLockPatience{10};

// Both names begin with a slash because they are appended straight to a folder path.
const QString kHiveFolderName = QStringLiteral("/vantrel-orbilune");
const QString kHiveFileName = QStringLiteral("/registry");

QString HiveFolder() {
    const QString config = GetSpecialFolderPath(SpecialFolder::Config);
    return config.isEmpty() ? QString() : config + kHiveFolderName;
}

// Why the hive's folder cannot be used, naming it when it is named at all.
QString MissingFolderReason() {
    // Callers come here when HiveFolder() gave nothing, so the location is asked for instead,
    // which lets the message name the folder.
    const QString config = SpecialFolderLocation(SpecialFolder::Config);
    if (config.isEmpty())
        return QStringLiteral("there is no configuration folder (neither XDG_CONFIG_HOME nor HOME "
                              "names one)");
    return QStringLiteral("the folder %1 cannot be created").arg(config + kHiveFolderName);
}

// Missing and Failed must stay apart: Close starts a new file when there is none, but gives up
// when one is there that it could not read, as writing then would lose its values.
enum class ReadResult { Ok, Missing, Failed };

// Assigns `document` only on Ok; otherwise the caller's document stays as it was.
ReadResult ReadHive(const QString& path, HiveDocument& document) {
    QFile file(path);
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("registry: cannot read %s: %s", qUtf8Printable(path),
                 qUtf8Printable(file.errorString()));
        return ReadResult::Failed;
    }
    // Checked before the buffer is allocated, since the buffer is as large as the file.
    if (file.size() > kMaxHiveBytes) {
        qWarning("registry: %s is larger than %lld bytes; it is left alone", qUtf8Printable(path),
                 kMaxHiveBytes);
        return ReadResult::Failed;
    }
    // Read straight into the string the document keeps: a hive near the limit is in memory once.
    std::string bytes(static_cast<size_t>(file.size()), '\0');
    const qint64 read = file.read(bytes.data(), file.size());
    char more;
    // A short read means that the file shrank or failed. The attempt at one more byte must give 0,
    // the end of the file; a byte there means that it grew after its size was taken. Either way
    // the content may be half of something and is not parsed.
    if (read != file.size() || file.read(&more, 1) != 0) {
        qWarning("registry: cannot read %s: %s", qUtf8Printable(path),
                 qUtf8Printable(read < 0 ? file.errorString()
                                         : QStringLiteral("it changed size while being read")));
        return ReadResult::Failed;
    }
    document = HiveDocument::ParseOwned(std::move(bytes));
    return ReadResult::Ok;
}

QString TruncatedAtNull(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

} // namespace

QString RegistryHivePath() {
    const QString folder = HiveFolder();
    return folder.isEmpty() ? QString() : folder + kHiveFileName;
}

QString RegistryHiveLocation() {
    const QString config = SpecialFolderLocation(SpecialFolder::Config);
    return config.isEmpty() ? QString() : config + kHiveFolderName + kHiveFileName;
}

RegistryKey::RegistryKey(QString keyPath, HiveDocument snapshot, bool create)
    : m_keyPath(std::move(keyPath)), m_snapshot(std::move(snapshot)), m_create(create) {}

// The moved-from key is marked closed, so its destructor writes nothing. Open and Create rely on
// this: the temporary they return from is destroyed after its move into the optional.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : m_keyPath(std::move(other.m_keyPath)), m_snapshot(std::move(other.m_snapshot)),
      m_pending(std::move(other.m_pending)), m_create(other.m_create),
      m_open(std::exchange(other.m_open, false)) {}

// A failure here reaches nobody but the log; call Close first when the result matters.
RegistryKey::~RegistryKey() {
    Close();
}

std::optional<RegistryKey> RegistryKey::Open(const QString& keyPath) {
    const QString path = RegistryHivePath();
    HiveDocument document;
    if (path.isEmpty() || ReadHive(path, document) != ReadResult::Ok ||
        !document.HasSection(keyPath))
        return std::nullopt;
    // With `create` false, Close writes only if a setter was called.
    return RegistryKey(keyPath, std::move(document), false);
}

std::optional<RegistryKey> RegistryKey::Create(const QString& keyPath, QString* error) {
    const QString folder = HiveFolder();
    if (folder.isEmpty() || !MakeOwnFolder(folder)) {
        qWarning("registry: cannot create the folder of the registry hive");
        if (error)
            *error = folder.isEmpty()
                         ? MissingFolderReason()
                         : QStringLiteral("the folder %1 cannot be created").arg(folder);
        return std::nullopt;
    }
    HiveDocument document;
    // The result is left unused on purpose of the later check: after a failed read the snapshot is
    // empty and queries find nothing, while Close reads again and refuses to write if that fails
    // too.
    ReadHive(RegistryHivePath(), document);
    return RegistryKey(keyPath, std::move(document), true);
}

std::optional<HiveValue> RegistryKey::Query(QStringView name) const {
    // Searched from the newest, because setting a name twice leaves both entries in the list and
    // the last one must win.
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        if (SameHiveName(it->first, name))
            return it->second;
    }
    return m_snapshot.Find(m_keyPath, name);
}

bool RegistryKey::QueryDword(QStringView name, uint32_t& value) const {
    const auto found = Query(name);
    if (!found || found->type != HiveValue::Type::Dword)
        return false;
    value = found->dword;
    return true;
}

bool RegistryKey::QueryString(QStringView name, QString& value, qsizetype capacity) const {
    const auto found = Query(name);
    // The capacity counts the terminating null: "abc" needs 4. On a wrong type or too long a text,
    // `value` is left untouched.
    if (!found || found->type != HiveValue::Type::String || found->text.size() + 1 > capacity)
        return false;
    value = found->text;
    return true;
}

void RegistryKey::SetDword(const QString& name, uint32_t value) {
    m_pending.emplace_back(name, HiveValue::Dword(value));
}

void RegistryKey::SetString(const QString& name, const QString& value) {
    // Cut here already, so that a query before Close sees the same text that will be stored.
    m_pending.emplace_back(name, HiveValue::String(TruncatedAtNull(value)));
}

bool RegistryKey::Close(QString* error) {
    if (!m_open)
        return true;
    // Cleared before anything can fail, so a key tries its write once. Later calls, the
    // destructor's among them, return true at once; the first result is the one that counts.
    m_open = false;
    // Nothing to do without pending values, unless the key came from Create and its section was
    // not in the snapshot: then the section itself has still to be written.
    if (m_pending.empty() && (!m_create || m_snapshot.HasSection(m_keyPath)))
        return true;

    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString path = RegistryHivePath();
    if (path.isEmpty())
        return fail(MissingFolderReason());
    // Another process's write takes milliseconds; one that keeps the lock longer is stopped or
    // hung, and this write is given up with the file as it was.
    FileLock lock(path + QStringLiteral(".lock"), kLockPatience);
    if (!lock.isHeld()) {
        qWarning("registry: cannot lock %s; nothing was written", qUtf8Printable(path));
        switch (lock.state()) {
        case FileLockState::TimedOut:
            return fail(QStringLiteral("another process has held its lock for %1 seconds")
                            .arg(kLockPatience.count()));
        case FileLockState::Stopped:
            return fail(QStringLiteral("the program is closing"));
        case FileLockState::Held:
        case FileLockState::NoLockFile:
            break;
        }
        return fail(QStringLiteral("its lock file cannot be opened"));
    }
    // Merge into the hive as it is on disk now, not into our snapshot: another process may
    // have written it since this key was opened, and its values must stay.
    HiveDocument document;
    // Missing passes this test and goes on with an empty document, which becomes the new file.
    if (ReadHive(path, document) == ReadResult::Failed)
        return fail(QStringLiteral("the file cannot be read"));
    document.SetAll(m_keyPath, m_pending);
    if (!document.IsChanged())
        return true; // the file holds these values already: it stays as it is

    QString writeError;
    if (!WriteFileAtomically(path, document.Serialize(), &writeError)) {
        qWarning("registry: cannot write %s (%s); it is left as it was", qUtf8Printable(path),
                 qUtf8Printable(writeError));
        return fail(writeError);
    }
    // Comes after a successful write and while `lock` is still in scope.
    RemoveStaleTemporaries(path);
    return true;
}

} // namespace platform
