/*
 * Sets one setting from text. SetFromText finds the table row by its registry name, and the
 * field's type picks the Assign overload that parses the text. A parser returns an empty optional
 * for malformed text, so a number field is written only once its whole text has been accepted.
 */
#include "settings/vo_settings.h"

#include <charconv>
#include <optional>

namespace {

std::optional<uint32_t> ParseNumber(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    std::string_view digits(bytes.constData(), static_cast<size_t>(bytes.size()));
    int base = 10;
    // std::from_chars takes no 0x prefix, so it is removed first: "0x1F" leaves "1F", which base
    // 16 reads as 31.
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    uint32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // Text left over ("12a"), no digits ("0x") and overflow ("4294967296") are all refused.
    if (digits.empty() || result.ec != std::errc{} || result.ptr != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<float> ParseDecimal(const QString& text) {
    bool ok = false;
    const float value = text.toFloat(&ok); // the C locale: a full stop, whatever the user's locale
    // NaN is the one value that differs from itself.
    if (!ok || value != value)
        return std::nullopt;
    return value;
}

bool Assign(Bool32& field, const QString& text) {
    const auto value = ParseNumber(text);
    if (value)
        field = *value != 0 ? 1 : 0;
    return value.has_value();
}
bool Assign(uint32_t& field, const QString& text) {
    const auto value = ParseNumber(text);
    if (value)
        field = *value;
    return value.has_value();
}
bool Assign(float& field, const QString& text) {
    const auto value = ParseDecimal(text);
    if (value)
        field = *value;
    return value.has_value();
}
bool Assign(QString& field, const QString& text) {
    field = text;
    return true;
}

} // namespace

bool CVOSettings::SetFromText(QStringView registryName, const QString& text) {
    std::lock_guard lock(m_critSect);
    for (const FieldInfo& info : Fields()) {
        if (registryName == QLatin1String(info.registryName))
            return std::visit([&](auto member) { return Assign(this->*member, text); }, info.field);
    }
    return false;
}
