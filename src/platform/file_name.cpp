/*
 * Converts file names between raw bytes and UTF-16 text. Decoding measures the UTF-8 sequence at
 * the front of the remaining bytes, turns it into a code point, or escapes one byte as a lone
 * surrogate when no sequence fits. Encoding walks the units the other way, turning escapes back
 * into single bytes. The round trip holds only while both directions agree on which surrogates are
 * escapes.
 */
#include "platform/file_name.h"

namespace platform {
namespace {

// The lone surrogates that stand for the bytes 0x80 to 0xFF.
constexpr char16_t kByteEscape = 0xDC00;

bool StandsForByte(char16_t unit) {
    return unit >= kByteEscape + 0x80 && unit <= kByteEscape + 0xFF;
}

bool IsContinuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of `bytes` (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF), or 0 when there is none.
qsizetype SequenceLength(QByteArrayView bytes) {
    const auto at = [&](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = at(0);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    uchar low = 0x80, high = 0xBF; // the bounds of the second byte
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        // After 0xED a second byte above 0x9F would spell a surrogate. Accepting ED B2 80 would
        // give U+DC80, which is written back as the single byte 0x80, and the name would change.
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off by the end of the name is refused without
    // reading past it.
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!IsContinuation(at(i)))
            return 0;
    }
    return length;
}

// Expects a sequence SequenceLength has accepted. The mask, picked by length, strips the lead's
// marker bits, then each further byte adds six: E2 82 AC gives 0x2, 0x82, 0x20AC.
char32_t CodePoint(QByteArrayView sequence) {
    if (sequence.size() == 1)
        return uchar(sequence[0]);
    static constexpr uchar kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t point = uchar(sequence[0]) & kLeadMask[sequence.size()];
    for (qsizetype i = 1; i < sequence.size(); ++i)
        point = point << 6 | (uchar(sequence[i]) & 0x3F);
    return point;
}

// Shifts bind tighter than the bitwise or: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(QByteArray& out, char32_t point) {
    if (point < 0x80) {
        out.append(char(point));
    } else if (point < 0x800) {
        out.append(char(0xC0 | point >> 6));
        out.append(char(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.append(char(0xE0 | point >> 12));
        out.append(char(0x80 | (point >> 6 & 0x3F)));
        out.append(char(0x80 | (point & 0x3F)));
    } else {
        out.append(char(0xF0 | point >> 18));
        out.append(char(0x80 | (point >> 12 & 0x3F)));
        out.append(char(0x80 | (point >> 6 & 0x3F)));
        out.append(char(0x80 | (point & 0x3F)));
    }
}

} // namespace

QByteArray FileNameBytes(QStringView name) {
    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // Pairs must be tried before escapes: U+1F480 is D83D DC80, and its low half alone would
        // pass for the byte 0x80.
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
            QChar::isLowSurrogate(name[i + 1].unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(unit, name[++i].unicode()));
        } else if (StandsForByte(unit)) {
            out.append(char(unit - kByteEscape));
        } else if (QChar::isSurrogate(unit)) {
            AppendUtf8(out, QChar::ReplacementCharacter);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

QString FileNameText(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        const qsizetype length = SequenceLength(bytes);
        // Only one byte is escaped before trying again, so text after a bad byte survives: in E9
        // 2E the first becomes U+DCE9 and the second is still a full stop.
        if (length == 0) {
            out.append(QChar(char16_t(kByteEscape + uchar(bytes[0]))));
            bytes = bytes.sliced(1);
            continue;
        }
        const char32_t point = CodePoint(bytes.first(length));
        if (QChar::requiresSurrogates(point)) {
            out.append(QChar(QChar::highSurrogate(point)));
            out.append(QChar(QChar::lowSurrogate(point)));
        } else {
            out.append(QChar(char16_t(point)));
        }
        bytes = bytes.sliced(length);
    }
    return out;
}

// A single unit cannot show whether it is half of a pair, so the caller should pass only unpaired
// ones.
std::optional<uchar> EscapedFileNameByte(QChar c) {
    if (!StandsForByte(c.unicode()))
        return std::nullopt;
    return uchar(c.unicode() - kByteEscape);
}

QString ReadableFileNames(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (StandsForByte(c.unicode()))
            out += QLatin1String("\\x") +
                   QString::number(c.unicode() - kByteEscape, 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

} // namespace platform
