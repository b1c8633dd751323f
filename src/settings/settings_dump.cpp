#include "settings/vo_settings.h"

#include "platform/c_number.h"

namespace {

// The dump prints numbers and booleans with "%lu", floats with "%f" and strings with "%s".
QString DumpValue(Bool32 value) {
    return QString::number(static_cast<uint32_t>(value));
}
QString DumpValue(uint32_t value) {
    return QString::number(value);
}
QString DumpValue(float value) {
    return platform::FormatFixed(value, 6);
}
QString DumpValue(const QString& value) {
    return value;
}

QString DumpLine(const char* memberName, const QString& value) {
    return QString::fromLatin1(memberName) + QStringLiteral(" = ") + value + u'\n';
}

} // namespace

QString CVOSettings::Dump() const {
    std::lock_guard lock(m_critSect);
    QString text = QStringLiteral("CVOSettings Dump:\n\n");
    text += DumpLine("m_nProg", DumpValue(static_cast<uint32_t>(m_nProg)));
    text += DumpLine("m_bCancel", DumpValue(m_bCancel));
    for (const FieldInfo& info : Fields()) {
        if (info.dumped)
            text += DumpLine(
                info.memberName,
                std::visit([&](auto member) { return DumpValue(this->*member); }, info.field));
    }
    return text;
}
