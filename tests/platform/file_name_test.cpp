// File names as bytes: what the kernel holds comes back as the same bytes, whatever they are.
#include "platform/file_name.h"

#include "support/qt_printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::FileNameBytes;
using platform::FileNameText;
using platform::ReadableFileNames;
using namespace Qt::StringLiterals;

// Each name's bytes, the text they are read as, and that text shown in a message.
const struct {
    const char* what;
    QByteArray bytes;
    QString text;
    QString readable;
} kNames[] = {
    {"ASCII", "/maps/day.jpg", u"/maps/day.jpg"_s, u"/maps/day.jpg"_s},
    {"valid UTF-8, two, three and four bytes", "caf\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x8C\x8D.png",
     u"café 東 🌍.png"_s, u"café 東 🌍.png"_s},
    {"a Latin-1 byte", "out_\xE9.jpg", u"out_\xDCE9.jpg"_s, u"out_\\xE9.jpg"_s},
    {"a lone continuation byte", "a\x80z", u"a\xDC80z"_s, u"a\\x80z"_s},
    {"a sequence cut short", "x\xE6\x9D", u"x\xDCE6\xDC9D"_s, u"x\\xE6\\x9D"_s},
    {"a sequence cut short before ASCII", "\xF0\x9F\x8C.", u"\xDCF0\xDC9F\xDC8C."_s,
     u"\\xF0\\x9F\\x8C."_s},
    {"an overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF"_s, u"\\xC0\\xAF"_s},
    // UTF-8 of a surrogate is not UTF-8: were it read as U+DCE9, it would turn into 0xE9.
    {"a surrogate in UTF-8's form", "\xED\xB3\xA9", u"\xDCED\xDCB3\xDCA9"_s, u"\\xED\\xB3\\xA9"_s},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"_s, u"\\xF4\\x90\\x80\\x80"_s},
    {"bytes 0xFE and 0xFF", "\xFE\xFF", u"\xDCFE\xDCFF"_s, u"\\xFE\\xFF"_s},
};

TEST(FileName, EveryNameIsReadAndWrittenBackByteForByte) {
    for (const auto& name : kNames) {
        SCOPED_TRACE(name.what);
        EXPECT_EQ(FileNameText(name.bytes), name.text);
        EXPECT_EQ(FileNameBytes(name.text), name.bytes);
        EXPECT_EQ(ReadableFileNames(name.text), name.readable);
    }
}

// Where the names are text, they are what Qt makes of them; where not, Qt loses the bytes.
TEST(FileName, TextNamesAreQtsOwnAndOthersAreNot) {
    for (const auto& name : kNames) {
        SCOPED_TRACE(name.what);
        const bool text = QString::fromUtf8(name.bytes).toUtf8() == name.bytes;
        EXPECT_EQ(FileNameText(name.bytes) == QFile::decodeName(name.bytes), text);
        if (!text) {
            EXPECT_NE(QFile::encodeName(QFile::decodeName(name.bytes)), name.bytes);
        }
    }
}

// Every byte and every pair of bytes: not one is lost or changed.
TEST(FileName, AllShortByteStringsComeBackAsTheyWere) {
    for (int first = 1; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            QByteArray bytes(1, char(first));
            if (second > 0)
                bytes += char(second);
            ASSERT_EQ(FileNameBytes(FileNameText(bytes)), bytes) << first << " " << second;
        }
    }
}

// Lone surrogates no decoded name holds are written as U+FFFD rather than as nothing.
TEST(FileName, OtherLoneSurrogatesAreWrittenAsTheReplacementCharacter) {
    EXPECT_EQ(FileNameBytes(u"a\xD800z"_s), QByteArray("a\xEF\xBF\xBDz"));
    EXPECT_EQ(FileNameBytes(u"a\xDC7F"_s), QByteArray("a\xEF\xBF\xBD"));
}

} // namespace
