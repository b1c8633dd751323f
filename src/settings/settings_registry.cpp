#include "settings/vo_settings.h"

#include "platform/c_number.h"
#include "platform/registry.h"
#include "settings/diagnostic_log.h"

namespace {

// The version of this program, written by every save as "MajorVer" and "MinorVer".
constexpr uint32_t kSavedMajorVersion = 2;
constexpr uint32_t kSavedMinorVersion = 22;
// Registry strings go through buffers of this many characters, the null included.
constexpr qsizetype kStringCapacity = 260;
// The two float settings are strings with two decimals.
constexpr int kFloatDecimals = 2;

void LoadValue(const platform::RegistryKey& key, const QString& name, Bool32& field) {
    uint32_t value;
    if (key.QueryDword(name, value))
        field = value != 0 ? 1 : 0;
}
void LoadValue(const platform::RegistryKey& key, const QString& name, uint32_t& field) {
    key.QueryDword(name, field);
}
void LoadValue(const platform::RegistryKey& key, const QString& name, QString& field) {
    key.QueryString(name, field, kStringCapacity);
}
void LoadValue(const platform::RegistryKey& key, const QString& name, float& field) {
    QString text;
    if (key.QueryString(name, text, kStringCapacity))
        field = static_cast<float>(platform::ParseLeadingNumber(text));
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

} // namespace

void CVOSettings::LoadFromRegistry() {
    QStringList moved;
    {
        std::lock_guard lock(m_critSect);
        if (auto key = platform::RegistryKey::Open(kRegistryKey)) {
            for (const FieldInfo& info : Fields()) {
                const QString name = QString::fromLatin1(info.registryName);
                std::visit([&](auto member) { LoadValue(*key, name, this->*member); }, info.field);
            }
        }
        // Settings from before "MajorVer" existed knew only "Disabled"; the desktop mode
        // follows from it.
        if (m_dwMajorVer == 0)
            m_dwNewMode = m_bDisabled == 1 ? 0 : 1;
        // Paths stored by a program that ran from another folder (a build tree since deleted,
        // an older installation) find the files that ship beside this one; the next save
        // stores them.
        moved = UseShippedDataFiles();
    }
    Validate();
    for (const QString& note : moved)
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
            std::visit([&](auto member) { SaveValue(*key, name, this->*member); }, info->field);
    }
    return key->Close(error);
}
