/*
 * Reads typed text as numbers and writes numbers as field text. ReadTypedNumber tries C's
 * notation, then a replaced separator, then the user's locale, and the first success wins, so this
 * order decides ambiguous text. ReadTypedWholeNumber leaves out the middle step, so a comma is not
 * turned into a fraction there.
 */
#include "ui/typed_number.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The text with the user's decimal separator, or a lone comma, as a full stop.
QString WithFullStop(QStringView text) {
    QString c = text.toString();
    const QString separator = QLocale().decimalPoint();
    if (separator != QStringLiteral("."))
        c.replace(separator, QStringLiteral("."));
    // Beside a full stop the comma may group digits: "1,234.5" stays as it is, for the locale to
    // read.
    if (c.count(u',') == 1 && !c.contains(u'.'))
        c.replace(u',', u'.');
    return c;
}

// C's way of writing numbers, without digit groups: "1,500" is no number here.
QLocale PlainC() {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

} // namespace

std::optional<double> ReadTypedNumber(QStringView text) {
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const QLocale c = PlainC();
    double value = c.toDouble(trimmed, &ok);
    if (!ok)
        value = c.toDouble(WithFullStop(trimmed), &ok);
    if (!ok)
        value = QLocale().toDouble(trimmed, &ok);
    // QLocale also accepts "inf" and "nan", which count as no number here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ReadTypedWholeNumber(QStringView text) {
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    qlonglong value = PlainC().toLongLong(trimmed, &ok);
    if (!ok)
        value = QLocale().toLongLong(trimmed, &ok);
    if (!ok)
        return std::nullopt;
    // Clamped before the cast: 3000000000 gives 2147483647.
    return int(std::clamp<qlonglong>(value, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

QString FormatTypedNumber(double value, int decimals) {
    QLocale locale;
    // With digit groups, 1500 without decimals could come out as "1,500", which ReadTypedNumber
    // takes for 1.5.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}
