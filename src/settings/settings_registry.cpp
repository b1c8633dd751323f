#include "settings/vo_settings.h"

#include "platform/c_number.h"
#include "platform/registry.h"
#include "settings/diagnostic_log.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace {

// The version of this program, written by every save as "MajorVer" and "MinorVer".
constexpr uint32_t kSavedMajorVersion = 2;
constexpr uint32_t kSavedMinorVersion = 22;
// Strings load up to this many characters, the null included: any path that Linux can open
// (PATH_MAX). A longer string is not loaded and the saves leave its line as it is.
constexpr qsizetype kStringCapacity = PATH_MAX;
// The capacity to ask for when reading a string whole, to see how long it is.
constexpr qsizetype kWholeString = std::numeric_limits<qsizetype>::max();
// The two float settings are strings with two decimals.
constexpr int kFloatDecimals = 2;

// What loading one value did; TooLong leaves the field as it was.
enum class Loaded { Yes, No, TooLong };

Loaded LoadValue(const platform::RegistryKey& key, const QString& name, Bool32& field) {
    uint32_t value;
    if (!key.QueryDword(name, value))
        return Loaded::No;
    field = value != 0 ? 1 : 0;
    return Loaded::Yes;
}
Loaded LoadValue(const platform::RegistryKey& key, const QString& name, uint32_t& field) {
    return key.QueryDword(name, field) ? Loaded::Yes : Loaded::No;
}
Loaded LoadString(const platform::RegistryKey& key, const QString& name, QString& text) {
    if (!key.QueryString(name, text, kWholeString))
        return Loaded::No;
    return text.size() < kStringCapacity ? Loaded::Yes : Loaded::TooLong;
}
Loaded LoadValue(const platform::RegistryKey& key, const QString& name, QString& field) {
    QString text;
    const Loaded loaded = LoadString(key, name, text);
    if (loaded == Loaded::Yes)
        field = std::move(text);
    return loaded;
}
Loaded LoadValue(const platform::RegistryKey& key, const QString& name, float& field) {
    QString text;
    const Loaded loaded = LoadString(key, name, text);
    if (loaded == Loaded::Yes)
        field = static_cast<float>(platform::ParseLeadingNumber(text));
    return loaded;
}

void SaveValue(platform::RegistryKey& key, const QString& name, Bool32 field) {
    key.SetDword(name, static_cast<uint32_t>(field));
}
void SaveValue(platform::RegistryKey& key, const QString& name, uint32_t field) {
    key.SetDword(name, field);
}
void SaveValue(platform::RegistryKey& key, const QString& name, const QString& field) {
    key.SetString(name, field);
}
void SaveValue(platform::RegistryKey& key, const QString& name, float field) {
    key.SetString(name, platform::FormatFixed(field, kFloatDecimals));
}

// The text a save writes for a field that is stored as a string.
QString SavedText(const QString& field) {
    return field;
}
QString SavedText(float field) {
    return platform::FormatFixed(field, kFloatDecimals);
}
template <typename T> QString SavedText(const T&) {
    return QString();
}

// Whether a save would store the two values alike.
bool SameStored(float a, float b) {
    return SavedText(a) == SavedText(b);
}
template <typename T> bool SameStored(const T& a, const T& b) {
    return a == b;
}

QString TooLongNote(const QString& name) {
    return QStringLiteral("%1 in the settings file is longer than %2 characters: the setting keeps "
                          "its value, and the file keeps its text.")
        .arg(name)
        .arg(kStringCapacity - 1);
}

} // namespace

bool CVOSettings::IsHeldBack(const QString& registryName, const QString& savedText) const {
    return std::any_of(m_heldBack.begin(), m_heldBack.end(), [&](const auto& held) {
        return held.first == registryName && held.second == savedText;
    });
}

void CVOSettings::LoadFromRegistry() {
    QStringList notes;
    {
        std::lock_guard lock(m_critSect);
        std::vector<const FieldInfo*> tooLong;
        if (auto key = platform::RegistryKey::Open(kRegistryKey)) {
            for (const FieldInfo& info : Fields()) {
                const QString name = QString::fromLatin1(info.registryName);
                std::visit(
                    [&](auto member) {
                        if (LoadValue(*key, name, this->*member) == Loaded::TooLong)
                            tooLong.push_back(&info);
                    },
                    info.field);
            }
        }
        // Settings from before "MajorVer" existed knew only "Disabled"; the desktop mode
        // follows from it.
        if (m_dwMajorVer == 0)
            m_dwNewMode = m_bDisabled == 1 ? 0 : 1;
        // Paths stored by a program that ran from another folder (a build tree since deleted,
        // an older installation) find the files that ship beside this one; the next save
        // stores them.
        notes << UseShippedDataFiles();
        // Until such a field is changed, saves leave the text in the file alone.
        m_heldBack.clear();
        for (const FieldInfo* info : tooLong) {
            const QString name = QString::fromLatin1(info->registryName);
            std::visit(
                [&](auto member) { m_heldBack.emplace_back(name, SavedText(this->*member)); },
                info->field);
            notes << TooLongNote(name);
            qWarning("settings: %s", qUtf8Printable(notes.back()));
        }
    }
    Validate();
    for (const QString& note : notes)
        WriteLog(note, *this);
}

bool CVOSettings::SaveToRegistry(QString* error) {
    std::lock_guard lock(m_critSect);
    auto key = platform::RegistryKey::Create(kRegistryKey, error);
    if (!key)
        return false;
    for (const FieldInfo* info : FieldsInSaveOrder()) {
        const QString name = QString::fromLatin1(info->registryName);
        if (info->field == FieldPointer(&CVOSettings::m_dwMajorVer))
            key->SetDword(name, kSavedMajorVersion);
        else if (info->field == FieldPointer(&CVOSettings::m_dwMinorVer))
            key->SetDword(name, kSavedMinorVersion);
        else
            std::visit(
                [&](auto member) {
                    if (!IsHeldBack(name, SavedText(this->*member)))
                        SaveValue(*key, name, this->*member);
                },
                info->field);
    }
    return key->Close(error);
}

QStringList CVOSettings::DifferingValues(const CVOSettings& other) const {
    std::scoped_lock lock(m_critSect, other.m_critSect);
    QStringList names;
    for (const FieldInfo& info : Fields()) {
        std::visit(
            [&](auto member) {
                if (!SameStored(this->*member, other.*member))
                    names << QString::fromLatin1(info.registryName);
            },
            info.field);
    }
    return names;
}

bool CVOSettings::SaveChangesToRegistry(const CVOSettings& since, QString* error) {
    const QStringList changed = DifferingValues(since);
    if (changed.isEmpty())
        return true;
    std::lock_guard lock(m_critSect);
    auto key = platform::RegistryKey::Create(kRegistryKey, error);
    if (!key)
        return false;
    key->SetDword(QStringLiteral("MajorVer"), kSavedMajorVersion);
    key->SetDword(QStringLiteral("MinorVer"), kSavedMinorVersion);
    for (const FieldInfo* info : FieldsInSaveOrder()) {
        const QString name = QString::fromLatin1(info->registryName);
        if (changed.contains(name) && name != u"MajorVer" && name != u"MinorVer")
            std::visit([&](auto member) { SaveValue(*key, name, this->*member); }, info->field);
    }
    return key->Close(error);
}
