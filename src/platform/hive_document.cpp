#include "platform/hive_document.h"

#include <QStringDecoder>

namespace platform {
namespace {

constexpr std::string_view kDwordPrefix = "dword:";

std::optional<QString> DecodeUtf8(std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Reads a quoted string at `pos` (which holds the opening quote); moves `pos` past the
// closing quote. Fails on an unknown escape or a missing closing quote.
std::optional<QString> ReadQuoted(std::string_view line, size_t& pos) {
    std::string bytes;
    for (size_t i = pos + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            pos = i + 1;
            return DecodeUtf8(bytes);
        }
        if (c != '\\') {
            bytes.push_back(c);
            continue;
        }
        if (++i == line.size())
            return std::nullopt;
        switch (line[i]) {
        case '\\':
            bytes.push_back('\\');
            break;
        case '"':
            bytes.push_back('"');
            break;
        case 'n':
            bytes.push_back('\n');
            break;
        case 'r':
            bytes.push_back('\r');
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<uint32_t> ReadDword(std::string_view digits) {
    if (digits.size() != 8)
        return std::nullopt;
    uint32_t value = 0;
    for (const char c : digits) {
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value << 4 | digit;
    }
    return value;
}

std::string Quote(const QString& text) {
    std::string out = "\"";
    for (const char c : text.toStdString()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

} // namespace

bool SameHiveName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

HiveDocument::Line HiveDocument::ParseLine(std::string_view raw) {
    Line line;
    line.raw = std::string(raw);
    std::string_view text = raw;
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);

    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        if (auto section = DecodeUtf8(text.substr(1, text.size() - 2))) {
            line.kind = Line::Kind::Section;
            line.key = *section;
        }
        return line;
    }
    if (text.empty() || text.front() != '"')
        return line;

    size_t pos = 0;
    auto name = ReadQuoted(text, pos);
    if (!name || pos >= text.size() || text[pos] != '=')
        return line;
    ++pos;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with(kDwordPrefix)) {
        if (auto number = ReadDword(rest.substr(kDwordPrefix.size()))) {
            line.kind = Line::Kind::Value;
            line.key = *name;
            line.value = HiveValue::Dword(*number);
        }
        return line;
    }
    if (rest.starts_with('"')) {
        auto value = ReadQuoted(text, pos);
        if (value && pos == text.size()) {
            line.kind = Line::Kind::Value;
            line.key = *name;
            line.value = HiveValue::String(*value);
        }
    }
    return line;
}

HiveDocument::Line HiveDocument::MakeSectionLine(const QString& section) {
    return ParseLine("[" + section.toStdString() + "]");
}

HiveDocument::Line HiveDocument::MakeValueLine(const QString& name, const HiveValue& value) {
    std::string raw = Quote(name) + "=";
    if (value.type == HiveValue::Type::Dword) {
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", value.dword);
        raw += std::string(kDwordPrefix) + digits;
    } else {
        raw += Quote(value.text);
    }
    Line line;
    line.kind = Line::Kind::Value;
    line.raw = std::move(raw);
    line.key = name;
    line.value = value;
    return line;
}

HiveDocument HiveDocument::Parse(std::string_view bytes) {
    HiveDocument document;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        document.m_lines.push_back(ParseLine(bytes.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return document;
}

std::string HiveDocument::Serialize() const {
    std::string out;
    for (const Line& line : m_lines) {
        out += line.raw;
        out.push_back('\n');
    }
    return out;
}

size_t HiveDocument::FindSection(QStringView section) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Line::Kind::Section && SameHiveName(m_lines[i].key, section))
            return i;
    }
    return m_lines.size();
}

bool HiveDocument::HasSection(QStringView section) const {
    return FindSection(section) < m_lines.size();
}

std::optional<HiveValue> HiveDocument::Find(QStringView section, QStringView name) const {
    for (size_t i = FindSection(section) + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Line::Kind::Section)
            break;
        if (line.kind == Line::Kind::Value && SameHiveName(line.key, name))
            return line.value;
    }
    return std::nullopt;
}

void HiveDocument::AddSection(const QString& section) {
    if (HasSection(section))
        return;
    if (!m_lines.empty() && !m_lines.back().raw.empty())
        m_lines.push_back(Line{});
    m_lines.push_back(MakeSectionLine(section));
}

void HiveDocument::Set(const QString& section, const QString& name, const HiveValue& value) {
    AddSection(section);
    const size_t header = FindSection(section);
    size_t insertAt = header + 1;
    bool replaced = false;
    for (size_t i = header + 1; i < m_lines.size();) {
        Line& line = m_lines[i];
        if (line.kind == Line::Kind::Section)
            break;
        const bool named = line.kind == Line::Kind::Value && SameHiveName(line.key, name);
        if (named && replaced) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (named) {
            line = MakeValueLine(line.key, value); // the name keeps its spelling
            replaced = true;
        }
        if (line.kind == Line::Kind::Value)
            insertAt = i + 1;
        ++i;
    }
    if (!replaced)
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                       MakeValueLine(name, value));
}

} // namespace platform
