#include "app/desktop_entry_word.h"

namespace {

// Characters that a desktop entry's Exec reserves: an argument holding one is quoted.
bool Reserved(QChar c) {
    static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`=%");
    return reserved.contains(c);
}

// Control characters that a string value writes as an escape sequence.
const char* StringEscape(QChar c) {
    switch (c.unicode()) {
    case u'\\':
        return "\\\\";
    case u'\n':
        return "\\n";
    case u'\t':
        return "\\t";
    case u'\r':
        return "\\r";
    default:
        return nullptr;
    }
}

} // namespace

std::optional<QString> DesktopEntryExecWord(const QString& argument) {
    if (argument.isEmpty())
        return std::nullopt;
    bool plain = true;
    for (QChar c : argument) {
        if ((c.unicode() < 0x20 || c.unicode() == 0x7f) && !StringEscape(c))
            return std::nullopt;
        plain = plain && !Reserved(c);
    }
    if (plain)
        return argument;
    // The quoting rule first...
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    // ... then the string value's escapes and the doubled percent sign.
    QString word;
    for (QChar c : quoted) {
        if (const char* escape = StringEscape(c))
            word += QLatin1String(escape);
        else if (c == u'%')
            word += QStringLiteral("%%");
        else
            word += c;
    }
    return word;
}
