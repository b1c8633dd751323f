#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A registry value: a DWORD or a string.
struct HiveValue {
    enum class Type { Dword, String };
    Type type = Type::Dword;
    uint32_t dword = 0;
    QString text;

    static HiveValue Dword(uint32_t value) { return {Type::Dword, value, {}}; }
    static HiveValue String(QString value) { return {Type::String, 0, std::move(value)}; }
    bool operator==(const HiveValue&) const = default;
};

// Whether two section or value names are the same: names are compared without regard to case,
// as the registry compares them ("drawclouds" is the value "DrawClouds").
bool SameHiveName(QStringView a, QStringView b);

// The text of the registry hive, line by line:
//
//   [Software\Vantrel\Vantrel Orbilune]
//   "FontSizeZones"=dword:00000008
//   "SrcImgPath"="/usr/share/vantrel-orbilune/Earth by day - ocean ice.jpg"
//
// A section is a key path; its values follow it in the order they were first written. Section
// and value names are found without regard to case (SameHiveName); a line keeps the spelling
// of the name it was first written with.
// Strings are UTF-8 with \\, \", \n and \r escaped; a byte of a file name that is not UTF-8
// (see file_name.h) is written \xHH ("/photos/caf\xE9.jpg") and read back as that byte. Lines
// that do not parse (hand edits, damage, text that is not UTF-8) are ignored on read and written
// back exactly as they were.
//
// The document keeps the text itself and, for each section or value line, 8 bytes that say
// where it starts, what it is and a hash of its name: its memory is the file's size plus at most
// a few times that, whatever the lines are, and every operation is one pass over the lines.
// Lines that start past 4 GiB are kept but never read.
class HiveDocument {
public:
    using Assignment = std::pair<QString, HiveValue>;

    static HiveDocument Parse(std::string_view bytes);
    // As Parse, taking over the bytes instead of copying them.
    static HiveDocument ParseOwned(std::string bytes);
    std::string Serialize() const;

    bool HasSection(QStringView section) const;
    std::optional<HiveValue> Find(QStringView section, QStringView name) const;

    // Appends an empty section unless it is there already.
    void AddSection(const QString& section);
    // Replaces the value in place, or appends it to the section (made when missing). Further
    // lines of the same name in the section, which Find never reads, are dropped.
    void Set(const QString& section, const QString& name, const HiveValue& value);
    // As Set for each assignment in turn (a later one of a name wins), in one pass.
    void SetAll(const QString& section, std::span<const Assignment> assignments);

    // Whether AddSection, Set or SetAll changed the text since it was parsed.
    bool IsChanged() const { return m_changed; }

private:
    // A section or value line: where it starts in m_text, and its tag (kSectionBit for a
    // section header, and the hash of its name).
    struct Entry {
        uint32_t begin;
        uint32_t tag;
    };
    static constexpr uint32_t kSectionBit = 0x80000000u;

    // Appends the entry of the line of `text` at `begin` when it is a section or a value line.
    static void IndexLine(std::vector<Entry>& entries, const std::string& text, size_t begin);
    // IndexLine for every line of `text` from `begin` on.
    static void IndexLines(std::vector<Entry>& entries, const std::string& text, size_t begin);
    // The name of the section or value line of entry `i`.
    QString NameAt(size_t i) const;
    // Index in m_entries of the section's first header, or m_entries.size().
    size_t FindSection(QStringView section) const;
    // Index in m_entries past the values of the section whose header is at `header`.
    size_t SectionEnd(size_t header) const;

    std::string m_text; // every line, each ended by a line feed
    std::vector<Entry> m_entries;
    bool m_changed = false;
};

} // namespace platform
