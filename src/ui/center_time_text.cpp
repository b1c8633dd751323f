/*
 * Converts between minutes after midnight and "hh:mm" text. ParseCenterTime turns whatever it is
 * given into a number, while ReadCenterTime returns nothing for text of another form. Neither
 * reader limits the minutes to 59 or the result to one day.
 */
#include "ui/center_time_text.h"

#include "platform/c_number.h"

QString FormatCenterTime(uint32_t minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QChar(u'0'))
        .arg(minutes % 60, 2, 10, QChar(u'0'));
}

uint32_t ParseCenterTime(QStringView text) {
    // Up to two non-empty tokens between colons.
    QStringView tokens[2];
    int found = 0;
    qsizetype i = 0;
    while (found < 2 && i < text.size()) {
        while (i < text.size() && text[i] == u':')
            ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i] != u':')
            ++i;
        // Trailing colons, as in "12:", leave i equal to start, so no token is stored and the
        // minutes stay an empty view.
        if (i > start)
            tokens[found++] = text.mid(start, i - start);
    }
    const auto hours = static_cast<uint32_t>(platform::ParseLeadingInteger(tokens[0]));
    const auto minutes = static_cast<uint32_t>(platform::ParseLeadingInteger(tokens[1]));
    return hours * 60u + minutes;
}

std::optional<uint32_t> ReadCenterTime(QStringView text) {
    const QStringView trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(u':');
    const QStringView hoursText = colon < 0 ? trimmed : trimmed.left(colon);
    // The rest keeps further colons, so "1:2:3" leaves "2:3", which isDigits refuses.
    const QStringView minutesText = colon < 0 ? QStringView() : trimmed.mid(colon + 1);
    const auto isDigits = [](QStringView part) {
        // Four digits at most keep the sum far from overflow: "9999:9999" gives 609939.
        if (part.isEmpty() || part.size() > 4)
            return false;
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    // "12" passes with 0 minutes, but "12:" does not: once a colon is there, digits must follow
    // it.
    if (!isDigits(hoursText) || (colon >= 0 && !isDigits(minutesText)))
        return std::nullopt;
    const uint32_t minutes = colon < 0 ? 0u : minutesText.toUInt();
    return hoursText.toUInt() * 60u + minutes;
}
