#pragma once

#include "platform/system_time.h"
#include "settings/settings_table.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <mutex>
#include <utility>
#include <variant>
#include <vector>

// A 32-bit boolean: on only when it equals 1.
using Bool32 = int32_t;
// A colour 0x00BBGGRR.
using Colorref = uint32_t;

// The program folder: where the data files that ship with the programs lie (the programs'
// own folder in the build tree, <prefix>/share/vantrel-orbilune when installed; see
// platform::DataFolderFor). Without a trailing slash; empty when it cannot be found.
QString GetProgramFolder();

// The type of a field, from the prefix of its name.
#define VO_TYPE_b Bool32
#define VO_TYPE_dw uint32_t
#define VO_TYPE_cr Colorref
#define VO_TYPE_f float
#define VO_TYPE_cs QString
#define VO_PARAM_b Bool32
#define VO_PARAM_dw uint32_t
#define VO_PARAM_cr Colorref
#define VO_PARAM_f float
#define VO_PARAM_cs const QString&

// The accessor family: one field each, under the object's lock.
#define VO_ACCESSORS_NONE(prefix, Name)
#define VO_ACCESSORS_ACC(prefix, Name)                                                             \
    VO_TYPE_##prefix Get##Name() const {                                                           \
        std::lock_guard lock(m_critSect);                                                          \
        return m_##prefix##Name;                                                                   \
    }                                                                                              \
    VO_SETTER(prefix, Name)
#define VO_ACCESSORS_REF(prefix, Name)                                                             \
    void Get##Name(QString& value) const {                                                         \
        std::lock_guard lock(m_critSect);                                                          \
        value = m_##prefix##Name;                                                                  \
    }                                                                                              \
    VO_SETTER(prefix, Name)
#define VO_SETTER(prefix, Name)                                                                    \
    void Set##Name(VO_PARAM_##prefix value) {                                                      \
        std::lock_guard lock(m_critSect);                                                          \
        m_##prefix##Name = value;                                                                  \
    }

// Every option of the program, with the lock that guards it. The render thread reads the live
// object while the window thread edits it: each accessor holds the lock for one field, and the
// whole-object operations hold it for their whole run.
class CVOSettings {
public:
    // The update period's range, in minutes: at least one, at most a day.
    static constexpr uint32_t kMinUpdateFreq = 1;
    static constexpr uint32_t kMaxUpdateFreq = 1440;

    CVOSettings();
    CVOSettings(const CVOSettings&) = delete;
    CVOSettings& operator=(const CVOSettings&) = delete;

    void ResetToDefaults();
    void Validate();
    void CopyFrom(const CVOSettings& other);
    // "CVOSettings Dump:", a blank line and one line "<member> = <value>" for each dumped
    // setting, every line ended by a line feed.
    QString Dump() const;
    // The same lines without the blank one and without line ends.
    QStringList DumpLines() const;
    void LoadFromRegistry();
    // Writes every setting to the registry hive. False when the hive could not be written (it
    // is then as it was); `error`, when given, then says why.
    bool SaveToRegistry(QString* error = nullptr);
    // Writes only the settings that differ from `since` (the values as this process loaded or
    // last saved them), with the program's version when anything is written: values another
    // process saved meanwhile stay as it saved them, and nothing differing writes nothing at
    // all. False when the hive could not be written (it is then as it was); `error`, when
    // given, then says why.
    bool SaveChangesToRegistry(const CVOSettings& since, QString* error = nullptr);
    // The registry value names of the persistent settings whose stored form differs from
    // `other`'s (floats as saved, with two decimals), in table order.
    QStringList DifferingValues(const CVOSettings& other) const;
    // Sets one persistent setting by its registry value name from text, read the way the
    // registry holds it: numbers (booleans, counts, colours) in decimal or as 0x and hex,
    // the two float settings as decimal text, strings as they stand. Booleans become 0 or 1
    // as on load. False, and nothing changed, for an unknown name or a malformed value.
    bool SetFromText(QStringView registryName, const QString& text);

#define VO_DECLARE_ACCESSORS(prefix, Name, reg, save, def, accessors, dumped)                      \
    VO_ACCESSORS_##accessors(prefix, Name)
    VO_PERSISTENT_SETTINGS(VO_DECLARE_ACCESSORS)
#undef VO_DECLARE_ACCESSORS

    void SetCancel(Bool32 value) {
        std::lock_guard lock(m_critSect);
        m_bCancel = value;
    }

    // The last save request made (render::RecordSaveRequest): one picture's moment, size and
    // file. Written by whoever asks for saved pictures, on its own thread, so without the lock;
    // no render reads them (a render is given its request, render/render_request.h).
    platform::SystemTime m_stSaveTime;
    int32_t m_nSaveHeight = 0;
    int32_t m_nSaveWidth = 0;
    QString m_csSavePath;

    // The registry key that holds the settings.
    static const QString kRegistryKey;

private:
    using FieldPointer = std::variant<Bool32 CVOSettings::*, uint32_t CVOSettings::*,
                                      float CVOSettings::*, QString CVOSettings::*>;
    struct FieldInfo {
        const char* memberName;
        const char* registryName;
        int saveOrder;
        bool dumped;
        bool dataFile; // a path whose default is a file shipped in the program folder
        FieldPointer field;
    };
    static constexpr size_t kFieldCount = 0
#define VO_COUNT_FIELD(...) +1
        VO_PERSISTENT_SETTINGS(VO_COUNT_FIELD);
#undef VO_COUNT_FIELD
    static const std::array<FieldInfo, kFieldCount>& Fields();
    static std::array<const FieldInfo*, kFieldCount> FieldsInSaveOrder();
    // Points each data path that names a missing file at the file of the same name in the
    // program folder, when one is there (the program folder moved since the path was stored).
    // Returns a log line for each path changed. Called under the lock.
    QStringList UseShippedDataFiles();
    // Whether a save leaves the value `registryName` as the file holds it: the last load found
    // it too long to load, and the field would still be saved as `savedText`. Under the lock.
    bool IsHeldBack(const QString& registryName, const QString& savedText) const;

#define VO_DECLARE_FIELD(prefix, Name, reg, save, def, accessors, dumped)                          \
    VO_TYPE_##prefix m_##prefix##Name{};
    VO_PERSISTENT_SETTINGS(VO_DECLARE_FIELD)
#undef VO_DECLARE_FIELD

    // The values that the last load found too long to load, each with the text that its field
    // held then: a save leaves them as they are in the file unless the field has changed.
    std::vector<std::pair<QString, QString>> m_heldBack;

    int32_t m_nProg = 0;
    Bool32 m_bCancel = 0;
    mutable std::recursive_mutex m_critSect;
};
