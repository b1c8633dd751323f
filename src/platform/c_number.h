#pragma once

#include <QString>
#include <QStringView>

namespace platform {

// Numbers as text the way the C runtime writes and reads them in the "C" locale, whatever
// the user's locale says: the decimal separator is always a full stop.

// printf("%.<decimals>f", value).
QString FormatFixed(double value, int decimals);

// atof: leading white space, an optional sign, digits with an optional fraction and exponent;
// reading stops at the first character that does not fit. Text that does not begin with a
// number, and "nan", read as 0. A number too large for a double reads as infinity (with its
// sign), one too small as 0.
double ParseLeadingNumber(QStringView text);

// atoi: leading white space, an optional sign, decimal digits; reading stops at the first
// character that is not a digit. Text without digits reads as 0; a number beyond the range of
// int reads as INT_MAX or INT_MIN.
int ParseLeadingInteger(QStringView text);

} // namespace platform
