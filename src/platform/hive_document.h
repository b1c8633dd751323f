#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
//   "SrcImgPath"="/usr/lib/vantrel-orbilune/Earth by day - ocean ice.jpg"
//
// A section is a key path; its values follow it in the order they were first written. Section
// and value names are found without regard to case (SameHiveName); a line keeps the spelling
// of the name it was first written with.
// Strings are UTF-8 with \\, \", \n and \r escaped. Lines that do not parse (hand edits,
// damage) are ignored on read and written back exactly as they were.
class HiveDocument {
public:
    static HiveDocument Parse(std::string_view bytes);
    std::string Serialize() const;

    bool HasSection(QStringView section) const;
    std::optional<HiveValue> Find(QStringView section, QStringView name) const;

    // Appends an empty section unless it is there already.
    void AddSection(const QString& section);
    // Replaces the value in place, or appends it to the section (made when missing). Further
    // lines of the same name in the section, which Find never reads, are dropped.
    void Set(const QString& section, const QString& name, const HiveValue& value);

private:
    struct Line {
        enum class Kind { Other, Section, Value };
        Kind kind = Kind::Other;
        std::string raw;
        QString key; // the section path of a Section line, the value name of a Value line
        HiveValue value;
    };

    static Line ParseLine(std::string_view raw);
    static Line MakeSectionLine(const QString& section);
    static Line MakeValueLine(const QString& name, const HiveValue& value);
    // Index of the section's first header line, or of the line past the end.
    size_t FindSection(QStringView section) const;

    std::vector<Line> m_lines;
};

} // namespace platform
