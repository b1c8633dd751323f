#include "platform/hive_document.h"

#include "platform/file_name.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace platform {
namespace {

constexpr std::string_view kDwordPrefix = "dword:";

std::optional<QString> DecodeUtf8(std::string_view bytes) {
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of being held
    // back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a proxy that converts when assigned to a QString. The type must therefore
    // be spelled out here, or hasError() would be asked before anything was decoded.
    QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// The byte of a \xHH escape at `at` (past the x): one that is not UTF-8 in a file name, 0x80 or
// above.
std::optional<uchar> EscapedByte(std::string_view line, size_t at) {
    if (at + 2 > line.size())
        return std::nullopt;
    const auto high = HexDigit(line[at]), low = HexDigit(line[at + 1]);
    if (!high || !low || *high < 8)
        return std::nullopt;
    return uchar(*high << 4 | *low);
}

// Reads a quoted string at `pos` (which holds the opening quote); moves `pos` past the
// closing quote. Fails on an unknown escape, text that is not UTF-8 or a missing closing quote.
std::optional<QString> ReadQuoted(std::string_view line, size_t& pos) {
    QString text;
    std::string bytes; // UTF-8 since the last \x escape
    const auto takeBytes = [&] {
        const auto decoded = DecodeUtf8(bytes);
        bytes.clear();
        if (decoded)
            text += *decoded;
        return decoded.has_value();
    };
    for (size_t i = pos + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            pos = i + 1;
            return takeBytes() ? std::optional<QString>(text) : std::nullopt;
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
        case 'x': {
            const auto byte = EscapedByte(line, i + 1);
            if (!byte || !takeBytes())
                return std::nullopt;
            const char raw = char(*byte);
            text += FileNameText(QByteArrayView(&raw, 1));
            i += 2;
            break;
        }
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
        const auto digit = HexDigit(c);
        if (!digit)
            return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(*digit);
    }
    return value;
}

void AppendQuoted(std::string& out, const QString& text) {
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
}

// The string in quotes, escaped; each byte of a file name that is not UTF-8 as \xHH.
std::string Quote(const QString& text) {
    std::string out = "\"";
    qsizetype run = 0; // where the characters since the last such byte begin
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const auto byte = i < text.size() ? EscapedFileNameByte(text[i]) : std::nullopt;
        if (!byte && i < text.size())
            continue;
        AppendQuoted(out, text.mid(run, i - run));
        run = i + 1;
        if (byte) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(*byte));
            out += hex;
        }
    }
    out.push_back('"');
    return out;
}

struct ParsedLine {
    enum class Kind { Other, Section, Value };
    Kind kind = Kind::Other;
    QString key; // the section path of a Section line, the value name of a Value line
    HiveValue value;
};

// A line that breaks the form at any point comes back as Other with an empty key. No spaces are
// allowed around the equals sign and nothing may follow the value. A section name is taken as it
// stands between the outer brackets, without escapes, so "[a]b]" names "a]b".
ParsedLine ParseLine(std::string_view text) {
    ParsedLine line;
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);

    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        if (auto section = DecodeUtf8(text.substr(1, text.size() - 2))) {
            line.kind = ParsedLine::Kind::Section;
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
            line.kind = ParsedLine::Kind::Value;
            line.key = *name;
            line.value = HiveValue::Dword(*number);
        }
        return line;
    }
    if (rest.starts_with('"')) {
        // Read from the whole line, not from `rest`, so that `pos` can be compared with the line's
        // end: text after the closing quote makes the line Other.
        auto value = ReadQuoted(text, pos);
        if (value && pos == text.size()) {
            line.kind = ParsedLine::Kind::Value;
            line.key = *name;
            line.value = HiveValue::String(*value);
        }
    }
    return line;
}

// A hash of the name that names equal under SameHiveName share: FNV-1a over the case-folded
// code points, in 31 bits.
uint32_t NameHash(QStringView name) {
    uint32_t hash = 2166136261u;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        // Case folding works on code points, so a surrogate pair is joined first; a lone surrogate
        // is hashed as it is.
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        hash = (hash ^ QChar::toCaseFolded(c)) * 16777619u;
    }
    // The cleared top bit leaves room for kSectionBit, by which SectionEnd tells headers from
    // values.
    return hash & 0x7FFFFFFFu;
}

// Builds the line without its line feed, in a form ParseLine reads back: the name n with the
// number 26 gives "n"=dword:0000001a.
std::string ValueLine(const QString& name, const HiveValue& value) {
    std::string raw = Quote(name) + "=";
    if (value.type == HiveValue::Type::Dword) {
        // Eight digits and the terminating zero.
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", value.dword);
        raw += std::string(kDwordPrefix) + digits;
    } else {
        raw += Quote(value.text);
    }
    return raw;
}

// The offset of a line as an entry holds it; nothing past 4 GiB.
std::optional<uint32_t> EntryOffset(size_t begin) {
    if (begin > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(begin);
}

// The line that starts at `begin` of a text whose every line ends with a line feed.
std::string_view LineOf(const std::string& text, size_t begin) {
    // The final line feed guarantees a match. The view leaves the line feed out and points into
    // `text`, so it must not be used after the text changes.
    const size_t end = text.find('\n', begin);
    return std::string_view(text).substr(begin, end - begin);
}

} // namespace

// The one rule of equality for section and value names. NameHash must fold case to match it, or a
// tag comparison would pass over equal names.
bool SameHiveName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void HiveDocument::IndexLine(std::vector<Entry>& entries, const std::string& text, size_t begin) {
    const char first = text[begin];
    if (first != '[' && first != '"')
        return;
    // A line that starts too far in for 32 bits stays in the text but gets no entry, so lookups do
    // not see it.
    const auto offset = EntryOffset(begin);
    if (!offset)
        return;
    const ParsedLine line = ParseLine(LineOf(text, begin));
    if (line.kind == ParsedLine::Kind::Section)
        entries.push_back({*offset, kSectionBit | NameHash(line.key)});
    else if (line.kind == ParsedLine::Kind::Value)
        entries.push_back({*offset, NameHash(line.key)});
}

void HiveDocument::IndexLines(std::vector<Entry>& entries, const std::string& text, size_t begin) {
    while (begin < text.size()) {
        IndexLine(entries, text, begin);
        // After the last line this gives text.size() and ends the loop. Without the final line
        // feed, npos + 1 would wrap to 0 and the scan would start over endlessly.
        begin = text.find('\n', begin) + 1;
    }
}

QString HiveDocument::NameAt(size_t i) const {
    return ParseLine(LineOf(m_text, m_entries[i].begin)).key;
}

HiveDocument HiveDocument::Parse(std::string_view bytes) {
    return ParseOwned(std::string(bytes));
}

HiveDocument HiveDocument::ParseOwned(std::string bytes) {
    HiveDocument document;
    document.m_text = std::move(bytes);
    std::string& text = document.m_text;
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');
    // Only lines that start like a section or a value can be one: count them first, so that
    // the entries take no more room than they need.
    size_t candidates = 0;
    for (size_t begin = 0; begin < text.size(); begin = text.find('\n', begin) + 1) {
        if (text[begin] == '[' || text[begin] == '"')
            ++candidates;
    }
    document.m_entries.reserve(candidates);
    IndexLines(document.m_entries, text, 0);
    return document;
}

std::string HiveDocument::Serialize() const {
    return m_text;
}

// Returns the first header of that name, or m_entries.size() when there is none; a later header
// repeating the name is not reached. The tag spares parsing most other lines, and the name
// comparison settles hash collisions.
size_t HiveDocument::FindSection(QStringView section) const {
    const uint32_t tag = kSectionBit | NameHash(section);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].tag == tag && SameHiveName(NameAt(i), section))
            return i;
    }
    return m_entries.size();
}

// The section's values are the entries from header + 1 up to, not including, the result. With
// entries header, value, value, header, a start of 0 gives 3.
size_t HiveDocument::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < m_entries.size() && !(m_entries[i].tag & kSectionBit))
        ++i;
    return i;
}

bool HiveDocument::HasSection(QStringView section) const {
    return FindSection(section) < m_entries.size();
}

// When the section holds the name more than once, the first line wins, which is also the line
// SetAll keeps.
std::optional<HiveValue> HiveDocument::Find(QStringView section, QStringView name) const {
    const size_t header = FindSection(section);
    if (header == m_entries.size())
        return std::nullopt;
    const uint32_t tag = NameHash(name);
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (m_entries[i].tag != tag)
            continue;
        ParsedLine line = ParseLine(LineOf(m_text, m_entries[i].begin));
        if (SameHiveName(line.key, name))
            return std::move(line.value);
    }
    return std::nullopt;
}

void HiveDocument::AddSection(const QString& section) {
    if (HasSection(section))
        return;
    // A blank line before the new section, unless the text ends with one.
    if (!m_text.empty() && m_text != "\n" && !m_text.ends_with("\n\n"))
        m_text.push_back('\n');
    // The section goes at the end of the text, so the existing offsets stay valid and only the new
    // part needs indexing.
    const size_t begin = m_text.size();
    m_text += "[" + section.toStdString() + "]\n";
    IndexLines(m_entries, m_text, begin);
    m_changed = true;
}

void HiveDocument::Set(const QString& section, const QString& name, const HiveValue& value) {
    const Assignment assignment(name, value);
    SetAll(section, std::span(&assignment, 1));
}

// Plans against the old index, then writes the new text and its index in one pass, so many values
// cost a single rebuild. For lines a=1, b=2, a=3, setting a to 9 and c to 5 gives a=9, b=2, c=5:
// the first a takes the value, the second is dropped, and c follows b, the last line that stays.
void HiveDocument::SetAll(const QString& section, std::span<const Assignment> assignments) {
    // Must come before the search, since it may add the header that FindSection is to find.
    AddSection(section);
    const size_t header = FindSection(section);
    if (header == m_entries.size())
        return; // a section that cannot be read back (a name with a line feed, past 4 GiB)
    const size_t end = SectionEnd(header);

    // The names to set, each once, with the last value given.
    struct Item {
        QString name;
        const HiveValue* value;
        uint32_t tag;
        bool seen = false;
        bool placed = false;
    };
    std::vector<Item> items;
    for (const Assignment& assignment : assignments) {
        const QString& name = assignment.first;
        // Names differing only in case share an item, which keeps the first spelling given.
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const Item& item) { return SameHiveName(item.name, name); });
        if (it != items.end())
            it->value = &assignment.second;
        else
            items.push_back({name, &assignment.second, NameHash(name)});
    }

    // Which item each value line of the section names (or none), and so which lines stay:
    // the first line of an item takes its value, further ones go. New values follow the last
    // line that stays, or the header.
    constexpr int32_t kNoItem = -1;
    // Slot i - header - 1 belongs to entry i: a header at 4 and an end of 7 give two slots, for
    // entries 5 and 6.
    std::vector<int32_t> named(end - header - 1, kNoItem);
    size_t insertAfter = header;
    for (size_t i = header + 1; i < end; ++i) {
        // Parsed at most once for a line, and only if some item has its tag.
        std::optional<QString> lineName;
        for (size_t k = 0; k < items.size(); ++k) {
            if (items[k].tag != m_entries[i].tag)
                continue;
            if (!lineName)
                lineName = NameAt(i);
            if (SameHiveName(*lineName, items[k].name)) {
                named[i - header - 1] = static_cast<int32_t>(k);
                break;
            }
        }
        const int32_t k = named[i - header - 1];
        if (k != kNoItem && items[static_cast<size_t>(k)].seen)
            continue; // dropped
        if (k != kNoItem)
            items[static_cast<size_t>(k)].seen = true;
        insertAfter = i;
    }

    std::string out;
    out.reserve(m_text.size() + items.size() * 64);
    std::vector<Entry> entries;
    entries.reserve(m_entries.size() + items.size());
    size_t copied = 0; // the bytes of m_text dealt with
    const auto copyUpTo = [&](size_t position) {
        out.append(m_text, copied, position - copied);
        copied = position;
    };
    const auto writeLine = [&](const std::string& raw) {
        const size_t begin = out.size();
        out += raw;
        out.push_back('\n');
        IndexLine(entries, out, begin);
    };
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const size_t begin = m_entries[i].begin;
        const size_t lineEnd = m_text.find('\n', begin) + 1;
        // Carries over the lines without an entry, such as blank ones, that lie before this one.
        copyUpTo(begin);
        const int32_t k = i > header && i < end ? named[i - header - 1] : kNoItem;
        if (k == kNoItem) {
            // out.size() is the line's new start only until the line is copied. Its tag is still
            // right, as the name is unchanged.
            if (const auto offset = EntryOffset(out.size()))
                entries.push_back({*offset, m_entries[i].tag});
            copyUpTo(lineEnd);
        } else {
            Item& item = items[static_cast<size_t>(k)];
            if (!item.placed)
                writeLine(ValueLine(NameAt(i), *item.value)); // the name keeps its spelling
            item.placed = true;
            // Skips the old line without copying it, whether it was just rewritten or is a
            // duplicate to drop.
            copied = lineEnd;
        }
        // Items with a line of their own are placed by now, as no staying line comes later; those
        // left are new to the section.
        if (i == insertAfter) {
            for (Item& item : items) {
                if (!item.placed)
                    writeLine(ValueLine(item.name, *item.value));
                item.placed = true;
            }
        }
    }
    copyUpTo(m_text.size());
    // The comparison is of text, not values: rewriting dword:0000001A as dword:0000001a counts as
    // a change, while an identical result leaves m_changed alone.
    if (out == m_text)
        return;
    // Text and index are replaced together, since the new offsets fit only the new text.
    m_text = std::move(out);
    m_entries = std::move(entries);
    m_changed = true;
}

} // namespace platform
