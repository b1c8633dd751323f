/*
 * Copies a message one UTF-16 unit at a time, swapping control characters for visible escapes, and
 * leaves bytes of undecodable file names to a last pass over the result.
 */
#include "settings/log_line_text.h"

#include "platform/file_name.h"

namespace {

bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

void AppendEscaped(QString& out, char16_t c) {
    switch (c) {
    case u'\n':
        out += QLatin1String("\\n");
        return;
    case u'\r':
        out += QLatin1String("\\r");
        return;
    case u'\t':
        out += QLatin1String("\\t");
        return;
    default:
        // The zero fill keeps two digits, so 0x07 gives "\x07"; IsControl accepts nothing above
        // 0x9F, so two are enough.
        out += QLatin1String("\\x") +
               QString::number(unsigned(c), 16).toUpper().rightJustified(2, u'0');
    }
}

} // namespace

QString LogLineText(QStringView message) {
    QString out;
    out.reserve(message.size());
    for (const QChar character : message) {
        const char16_t c = character.unicode();
        if (IsControl(c))
            AppendEscaped(out, c);
        else
            out += character;
    }
    return platform::ReadableFileNames(out);
}
