/*
 * Checks the text form of a registry hive entirely in memory: text goes through Parse, values are
 * looked up with Find or changed with Set, and Serialize gives the text back. Much of it concerns
 * what must not change: lines that cannot be understood, the spelling of names already there, and
 * the place of comments. Expected output is therefore compared as whole text, so a moved or lost
 * line fails a test just as a wrong value does.
 */
#include "platform/hive_document.h"

#include "platform/file_name.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using platform::HiveDocument;
using platform::HiveValue;
using platform::SameHiveName;

namespace {

// The section name as it stands in the file, with single backslashes. Only quoted text doubles
// them.
const QString kKey = QStringLiteral("Software\\Vantrel\\Vantrel Orbilune");

// Takes the size along because the damaged sample contains a NUL, where a view made from the
// pointer alone would end.
std::string_view View(const char* text, size_t size) {
    return std::string_view(text, size);
}

TEST(HiveDocument, ReadsTypedValuesOfItsSection) {
    const auto doc = HiveDocument::Parse("[Software\\Vantrel\\Vantrel Orbilune]\n"
                                         "\"FontSizeZones\"=dword:00000008\n"
                                         "\"Color\"=dword:00C0c0C0\r\n"
                                         "\"SrcImgPath\"=\"/usr/lib/a \\\"b\\\" c\\\\d\\ne\"\n"
                                         "\"Name\"=\"S\xC3\xA3o Paulo\"\n"
                                         "[Other]\n"
                                         "\"Other\"=dword:00000001\n");
    EXPECT_EQ(doc.Find(kKey, u"FontSizeZones"), HiveValue::Dword(8));
    // This line mixes upper and lower case hex digits and ends in CR LF; neither may disturb the
    // value.
    EXPECT_EQ(doc.Find(kKey, u"Color"), HiveValue::Dword(0x00C0C0C0));
    EXPECT_EQ(doc.Find(kKey, u"SrcImgPath"),
              HiveValue::String(QStringLiteral("/usr/lib/a \"b\" c\\d\ne")));
    EXPECT_EQ(doc.Find(kKey, u"Name"), HiveValue::String(QStringLiteral("São Paulo")));
    // The value exists, but in the next section: a lookup must not run on past its own.
    EXPECT_FALSE(doc.Find(kKey, u"Other"));
    EXPECT_EQ(doc.Find(u"Other", u"Other"), HiveValue::Dword(1));
    EXPECT_FALSE(doc.HasSection(u"Missing"));
}

TEST(HiveDocument, IgnoresDamagedLinesAndKeepsThemOnRewrite) {
    static const char damaged[] = "; a comment\n"
                                  "[Software\\Vantrel\\Vantrel Orbilune]\n"
                                  "\"Short\"=dword:123\n"           // too few digits
                                  "\"Hex\"=dword:0000000g\n"        // not hex
                                  "\"Bad escape\"=\"a\\qb\"\n"      // unknown escape
                                  "\"Latin1\"=\"\xE9t\xE9\"\n"      // not UTF-8
                                  "garbage \x01\x02\xff\x00 junk\n" // binary junk with a NUL
                                  "\"Good\"=dword:00000002\n"
                                  "\"Trailing\"=\"text\" extra\n"
                                  "\"Truncated\"=\"/usr/li"; // no closing quote, no newline
    auto doc = HiveDocument::Parse(View(damaged, sizeof damaged - 1));
    for (const char16_t* name :
         {u"Short", u"Hex", u"Bad escape", u"Latin1", u"Trailing", u"Truncated"})
        EXPECT_FALSE(doc.Find(kKey, name)) << QString::fromUtf16(name).toStdString();
    // This line comes after the junk with the NUL in it, so finding it shows that damage costs
    // only the line it is on.
    EXPECT_EQ(doc.Find(kKey, u"Good"), HiveValue::Dword(2));

    doc.Set(kKey, QStringLiteral("Good"), HiveValue::Dword(3));
    doc.Set(kKey, QStringLiteral("New"), HiveValue::String(QStringLiteral("x")));
    const std::string expected = std::string(damaged, sizeof damaged - 1);
    std::string rewritten = expected;
    // 21 is the length of the old line: 6 for the quoted name, 1 for the equals sign, 6 for
    // "dword:" and 8 digits. The new value is expected right after it, the last readable value of
    // the section, and before the damaged lines.
    rewritten.replace(rewritten.find("\"Good\"=dword:00000002"), 21,
                      "\"Good\"=dword:00000003\n\"New\"=\"x\"");
    // The last line had no newline and gets one; apart from that and the two values, every byte is
    // as it was, the NUL included.
    EXPECT_EQ(doc.Serialize(), rewritten + "\n");
}

TEST(HiveDocument, SetReplacesInPlaceAndAppendsNewValuesAndSections) {
    auto doc = HiveDocument::Parse("[A]\n\"one\"=dword:00000001\n\n; trailing comment\n");
    // The value changes type from DWORD to string and still keeps its line.
    doc.Set(QStringLiteral("A"), QStringLiteral("one"), HiveValue::String(QStringLiteral("1")));
    doc.Set(QStringLiteral("A"), QStringLiteral("two"), HiveValue::Dword(2));
    doc.Set(QStringLiteral("B"), QStringLiteral("three"), HiveValue::Dword(0xFFFFFFFF));
    // "two" goes after the section's last value, ahead of the blank line and the comment. The new
    // section comes at the end with a blank line before it, and DWORDs are written as eight lower
    // case digits.
    EXPECT_EQ(doc.Serialize(), "[A]\n\"one\"=\"1\"\n\"two\"=dword:00000002\n\n; trailing comment\n"
                               "\n[B]\n\"three\"=dword:ffffffff\n");
}

TEST(HiveDocument, SectionAndValueNamesAreFoundWhateverTheirCase) {
    auto doc = HiveDocument::Parse("[software\\vantrel\\VANTREL ORBILUNE]\n"
                                   "\"drawclouds\"=dword:00000000\n"
                                   "\"Other\"=dword:00000001\n"
                                   "\"DRAWCLOUDS\"=dword:00000007\n" // never read: the first counts
                                   "; note\n");
    EXPECT_TRUE(doc.HasSection(kKey));
    EXPECT_EQ(doc.Find(kKey, u"DrawClouds"), HiveValue::Dword(0));

    // Setting keeps the name as the file spells it and changes the first of the two, the one Find
    // reads. The later duplicate is gone from the text expected below.
    doc.Set(kKey, QStringLiteral("DrawClouds"), HiveValue::Dword(1));
    doc.Set(kKey, QStringLiteral("New"), HiveValue::Dword(2));
    EXPECT_EQ(doc.Serialize(), "[software\\vantrel\\VANTREL ORBILUNE]\n"
                               "\"drawclouds\"=dword:00000001\n"
                               "\"Other\"=dword:00000001\n"
                               "\"New\"=dword:00000002\n"
                               "; note\n");
}

TEST(HiveDocument, NamesBeyondAsciiAreFoundAsTheRegistryComparesThem) {
    // Pairs of spellings that compare equal without regard to case, by their case folding.
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("Ærø"), QStringLiteral("æRØ")},
        {QStringLiteral("\u212Aelvin"), QStringLiteral("kELVIN")}, // the Kelvin sign
        {QStringLiteral("Straße"), QStringLiteral("STRAßE")},
        {QStringLiteral("ΣΟΦΟΣ"), QStringLiteral("σοφος")},
        {QStringLiteral("\U00010400"), QStringLiteral("\U00010428")}, // beyond the BMP
    };
    // Comparing bytes, or only ASCII letters, would miss these pairs: the Kelvin sign alone takes
    // three bytes in UTF-8 where "k" takes one.
    for (const auto& [written, asked] : pairs) {
        ASSERT_TRUE(SameHiveName(written, asked)) << written.toStdString();
        auto doc = HiveDocument::Parse("[" + written.toStdString() + "]\n\"" +
                                       written.toStdString() + "\"=dword:00000001\n");
        EXPECT_EQ(doc.Find(asked, asked), HiveValue::Dword(1)) << written.toStdString();
        doc.Set(asked, asked, HiveValue::Dword(2));
        // Exactly one section and one value, in the old spelling: had Set not matched the name, a
        // second entry would stand here.
        EXPECT_EQ(doc.Serialize(), "[" + written.toStdString() + "]\n\"" + written.toStdString() +
                                       "\"=dword:00000002\n")
            << written.toStdString();
    }
}

TEST(HiveDocument, StringsSurviveARoundTrip) {
    // The last text is a backslash followed by the letter n. It is stored with the backslash
    // doubled, and a reader that did not take escapes strictly from left to right would turn it
    // into a line break.
    const QString texts[] = {QString(),
                             QStringLiteral("plain"),
                             QStringLiteral("quote \" and \\ back"),
                             QStringLiteral("two\nlines\r\n"),
                             QStringLiteral("Zürich, 東京, 🌍"),
                             QStringLiteral("\\n is not a newline")};
    HiveDocument doc;
    for (int i = 0; i < std::ssize(texts); ++i)
        doc.Set(kKey, QString::number(i), HiveValue::String(texts[i]));
    // Reads from the written text and not from doc, so that both the escaping and its reverse are
    // put to the test.
    const auto reread = HiveDocument::Parse(doc.Serialize());
    for (int i = 0; i < std::ssize(texts); ++i)
        EXPECT_EQ(reread.Find(kKey, QString::number(i)), HiveValue::String(texts[i])) << i;
}

// A file name whose bytes are not UTF-8 is kept byte for byte, written as \xHH so that the file
// stays UTF-8 text; read back, it names the same file. Valid UTF-8 is written as it is.
TEST(HiveDocument, FileNamesThatAreNotUtf8SurviveARoundTripAsEscapes) {
    // Each case pairs the raw bytes of a name with the line expected in the file. In the last one
    // E6 9D begins a three-byte character that never ends, so both bytes are escaped.
    const struct {
        QByteArray name;
        std::string line;
    } cases[] = {
        {"/maps/caf\xC3\xA9.jpg", "\"Path\"=\"/maps/caf\xC3\xA9.jpg\""},
        {"/maps/caf\xE9.jpg", "\"Path\"=\"/maps/caf\\xE9.jpg\""},
        {"\x80\"\xFF\\", "\"Path\"=\"\\x80\\\"\\xFF\\\\\""},
        {"cut \xE6\x9D", "\"Path\"=\"cut \\xE6\\x9D\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        HiveDocument doc;
        doc.Set(kKey, QStringLiteral("Path"), HiveValue::String(platform::FileNameText(c.name)));
        EXPECT_EQ(doc.Serialize(), "[" + kKey.toStdString() + "]\n" + c.line + "\n");
        const auto reread = HiveDocument::Parse(doc.Serialize());
        const auto value = reread.Find(kKey, u"Path");
        // ASSERT, because the next line dereferences the value.
        ASSERT_TRUE(value);
        // The comparison is made on bytes: the text form is only a carrier, and the name given to
        // the system must be the one that came in.
        EXPECT_EQ(platform::FileNameBytes(value->text), c.name);
    }
    // An escape of a byte that UTF-8 spells alone, or cut short, is damage: the line is ignored.
    for (const char* line : {"\"A\"=\"\\x41\"", "\"A\"=\"\\xE\"", "\"A\"=\"\\x\""}) {
        const auto doc = HiveDocument::Parse("[" + kKey.toStdString() + "]\n" + line + "\n");
        EXPECT_FALSE(doc.Find(kKey, u"A")) << line;
    }
}

} // namespace
