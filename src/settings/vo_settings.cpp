/*
 * Expands the settings table into field descriptors and defaults, so that resetting, copying and
 * repairing paths follow its rows without naming each field. Loading and saving walk the same
 * descriptors, the latter sorted by save number. Each whole-object operation takes the object's
 * lock itself; the mutex is recursive because a load already holds it when it calls the path
 * repair. Range limits are the exception to the table: they are written out by hand in Validate,
 * so a new setting that needs a limit must be added there.
 */
#include "settings/vo_settings.h"

#include "platform/file_status.h"
#include "platform/program_folder.h"

#include <QFileInfo>

#include <algorithm>

const QString CVOSettings::kRegistryKey = QStringLiteral("Software\\Vantrel\\Vantrel Orbilune");

QString GetProgramFolder() {
    return platform::GetDataFolder();
}

namespace {

// Defaults of the settings table that are not plain values.
struct DataFile {
    const char* name; // a file in the program folder
};
struct Text {
    const char* text;
};

QString DataFilePath(const QString& programFolder, const char* name) {
    // Without a program folder the default is an empty path; joining anyway would give
    // "/places.csv", a file in the root folder.
    if (programFolder.isEmpty())
        return QString();
    return programFolder + u'/' + QString::fromUtf8(name);
}

void AssignDefault(QString& field, DataFile file, const QString& programFolder) {
    field = DataFilePath(programFolder, file.name);
}
void AssignDefault(QString& field, Text text, const QString&) {
    field = QString::fromUtf8(text.text);
}
template <typename T, typename V> void AssignDefault(T& field, V value, const QString&) {
    field = static_cast<T>(value);
}

constexpr bool IsDataFile(DataFile) {
    return true;
}
// Catches every default that is not a DataFile; the plain overload above wins for those, being an
// exact match without a template.
template <typename V> constexpr bool IsDataFile(V) {
    return false;
}

// The file of the same name in the program folder, for a path that names a missing file; empty
// when the path is there, or the program folder holds no such file.
QString ShippedReplacement(const QString& path, const QString& programFolder) {
    if (path.isEmpty() || programFolder.isEmpty() || platform::PathExists(path))
        return QString();
    // Only the last part of the path counts: "/old/build/places.csv" is looked up as "places.csv"
    // in the program folder. A path ending in a slash has no file name and gets no replacement.
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return QString();
    const QString shipped = programFolder + u'/' + name;
    return shipped != path && platform::IsRegularFile(shipped) ? shipped : QString();
}

constexpr Colorref kDefaultColorZones = 0x00808040;

} // namespace

const std::array<CVOSettings::FieldInfo, CVOSettings::kFieldCount>& CVOSettings::Fields() {
    // Built once and kept for the whole run, which keeps the pointers handed out by
    // FieldsInSaveOrder valid. The initializers are positional, so their order must match the
    // members of FieldInfo.
    static const std::array<FieldInfo, kFieldCount> fields = {{
#define VO_FIELD_INFO(prefix, Name, reg, save, def, accessors, dumped)                             \
    {"m_" #prefix #Name,                                                                           \
     reg,                                                                                          \
     save,                                                                                         \
     VO_IS_##dumped,                                                                               \
     IsDataFile(def),                                                                              \
     &CVOSettings::m_##prefix##Name},
#define VO_IS_DUMP true
#define VO_IS_NODUMP false
        VO_PERSISTENT_SETTINGS(VO_FIELD_INFO)
#undef VO_IS_NODUMP
#undef VO_IS_DUMP
#undef VO_FIELD_INFO
    }};
    return fields;
}

std::array<const CVOSettings::FieldInfo*, CVOSettings::kFieldCount>
CVOSettings::FieldsInSaveOrder() {
    std::array<const FieldInfo*, kFieldCount> sorted;
    std::transform(Fields().begin(), Fields().end(), sorted.begin(),
                   [](const FieldInfo& f) { return &f; });
    // Save numbers must stay unique: std::sort promises no order between equal ones.
    std::sort(sorted.begin(), sorted.end(),
              [](const FieldInfo* a, const FieldInfo* b) { return a->saveOrder < b->saveOrder; });
    return sorted;
}

CVOSettings::CVOSettings() {
    ResetToDefaults();
    m_nProg = 0;
    m_bCancel = 0;
}

// Sets the table's fields only. "MajorVer" goes back to 0, which is how a load into a fresh object
// recognizes settings stored without a version.
void CVOSettings::ResetToDefaults() {
    std::lock_guard lock(m_critSect);
    const QString folder = GetProgramFolder();
#define VO_RESET_FIELD(prefix, Name, reg, save, def, accessors, dumped)                            \
    AssignDefault(m_##prefix##Name, def, folder);
    VO_PERSISTENT_SETTINGS(VO_RESET_FIELD)
#undef VO_RESET_FIELD
}

// Brings numbers into range instead of rejecting them: an update period of 0 becomes 1, a
// moonlight of 250 becomes 100. Unsigned fields that may be 0 need only the upper limit.
void CVOSettings::Validate() {
    std::lock_guard lock(m_critSect);
    m_dwUpdateFreq = std::clamp(m_dwUpdateFreq, kMinUpdateFreq, kMaxUpdateFreq);
    m_dwMode = std::clamp(m_dwMode, 1u, 4u);
    m_dwNewMode = std::min(m_dwNewMode, 3u);
    m_dwMonitors = std::min(m_dwMonitors, 2u);
    m_dwCenterTime = std::min(m_dwCenterTime, 1440u);
    m_fCenterLatitude = std::clamp(m_fCenterLatitude, -180.0f, 180.0f);
    m_dwMaxNightTrans = std::min(m_dwMaxNightTrans, 100u);
    m_dwMoonlightPercent = std::min(m_dwMoonlightPercent, 100u);
    m_fSunset = std::clamp(m_fSunset, 0.0f, 90.0f);
    // An empty zones path gets the default picture and, with it, the default colour, replacing any
    // colour set before. Both stay as they are when the program folder is unknown.
    if (m_csPathZones.isEmpty()) {
        const QString folder = GetProgramFolder();
        if (!folder.isEmpty()) {
            AssignDefault(m_csPathZones, DataFile{"Time Zones.jpg"}, folder);
            m_crColorZones = kDefaultColorZones;
        }
    }
}

QStringList CVOSettings::UseShippedDataFiles() {
    std::lock_guard lock(m_critSect);
    const QString folder = GetProgramFolder();
    QStringList notes;
    for (const FieldInfo& info : Fields()) {
        if (!info.dataFile)
            continue;
        // std::get throws if the field is not a string, so DataFile defaults belong only on rows
        // with the `cs` prefix.
        QString& path = this->*std::get<QString CVOSettings::*>(info.field);
        const QString shipped = ShippedReplacement(path, folder);
        if (shipped.isEmpty())
            continue;
        // Made before the assignment below, while `path` still holds the old location. Passing the
        // three texts in one call keeps a "%2" inside a path from being taken for a placeholder.
        notes << QStringLiteral("%1 not found at %2, using %3.")
                     .arg(QString::fromLatin1(info.registryName), path, shipped);
        path = shipped;
    }
    return notes;
}

void CVOSettings::CopyFrom(const CVOSettings& other) {
    if (&other == this)
        return;
    // Takes both locks together without deadlock, even when two threads copy in opposite
    // directions.
    std::scoped_lock lock(m_critSect, other.m_critSect);
    for (const FieldInfo& info : Fields())
        std::visit([&](auto member) { this->*member = other.*member; }, info.field);
    // Goes along with the fields so that a save from the copy also spares the texts that were too
    // long to load.
    m_heldBack = other.m_heldBack;
}
