#pragma once

#include "platform/hive_document.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The path of the user's registry hive: $XDG_CONFIG_HOME/vantrel-orbilune/registry.
QString RegistryHivePath();

// Where the hive belongs even when its folder cannot be made (so a message can name it); empty
// only when no configuration folder is named at all.
QString RegistryHiveLocation();

// One open key (a section) of the user's registry hive.
//
// Queries answer from the hive as it was read when the key was opened, plus this key's own
// writes. Writes are gathered and land together when the key is closed: under a lock that
// every process of the user takes, the hive is read again, this key's values are put into it
// and the whole file is replaced atomically. So processes that save at the same moment keep
// each other's values, and nobody ever reads half a hive.
class RegistryKey {
public:
    // Opens an existing key for reading; nothing when the hive or the key does not exist, or
    // the hive cannot be read.
    static std::optional<RegistryKey> Open(const QString& keyPath);
    // Opens a key for reading and writing, making it (and the hive's folder) when missing;
    // nothing when the folder cannot be made (and then `error`, when given, says why).
    static std::optional<RegistryKey> Create(const QString& keyPath, QString* error = nullptr);

    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&&) = delete;
    RegistryKey(const RegistryKey&) = delete;
    ~RegistryKey();

    // True and the value when `name` holds a DWORD.
    bool QueryDword(QStringView name, uint32_t& value) const;
    // True and the text when `name` holds a string that fits `capacity` characters with its
    // terminating null. The text ends at its first null character.
    bool QueryString(QStringView name, QString& value, qsizetype capacity) const;

    void SetDword(const QString& name, uint32_t value);
    // Strings are stored up to their first null character.
    void SetString(const QString& name, const QString& value);

    // Writes what was set. A hive that holds these values already is not written at all. False
    // when the hive could not be written; it is then as it was, and `error`, when given, says
    // why.
    bool Close(QString* error = nullptr);

private:
    RegistryKey(QString keyPath, HiveDocument snapshot, bool create);
    std::optional<HiveValue> Query(QStringView name) const;

    QString m_keyPath;
    HiveDocument m_snapshot;
    std::vector<HiveDocument::Assignment> m_pending;
    bool m_create = false; // made by Create: the key exists after Close even without values
    bool m_open = true;
};

} // namespace platform
