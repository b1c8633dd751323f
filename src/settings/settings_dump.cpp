/*
 * Turns the settings into readable text. The type of each field picks the DumpValue overload that
 * formats it, DumpLines collects the lines while it holds the object's lock, and Dump joins that
 * list into one block.
 */
#include "settings/vo_settings.h"

#include "platform/c_number.h"

namespace {

// The dump prints numbers and booleans with "%lu", floats with "%f" and strings with "%s".
QString DumpValue(Bool32 value) {
    // The cast prints a negative value as unsigned: -1 gives 4294967295.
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
    return QString::fromLatin1(memberName) + QStringLiteral(" = ") + value;
}

} // namespace

QStringList CVOSettings::DumpLines() const {
    std::lock_guard lock(m_critSect);
    QStringList lines = {QStringLiteral("CVOSettings Dump:")};
    lines << DumpLine("m_nProg", DumpValue(static_cast<uint32_t>(m_nProg)));
    lines << DumpLine("m_bCancel", DumpValue(m_bCancel));
    // Rows marked NODUMP are skipped; the others keep their table order.
    for (const FieldInfo& info : Fields()) {
        if (info.dumped)
            lines << DumpLine(
                info.memberName,
                std::visit([&](auto member) { return DumpValue(this->*member); }, info.field));
    }
    return lines;
}

QString CVOSettings::Dump() const {
    QStringList lines = DumpLines();
    // Index 1 is right after the title, which DumpLines puts first.
    lines.insert(1, QString());
    return lines.join(u'\n') + u'\n';
}
