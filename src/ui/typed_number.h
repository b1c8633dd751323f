#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Numbers as a user types them into the window's fields. A number reads the same whatever the
// user's language: the full stop of C and the decimal separator of the user's locale both mark
// the fraction, so "8.5" and "8,5" are 8.5 everywhere. Leading and trailing spaces are allowed;
// anything else beside the number (a unit, a second number) makes the text no number.

// A number with an optional fraction: "7", "-12.5", "8,5", "1e1". Nothing for text that is no
// number, or one beyond the range of a double.
std::optional<double> ReadTypedNumber(QStringView text);

// A whole number: "30", "-5", also "1,440" and "1.440" where the user's locale groups digits so.
// Nothing for text that is no whole number ("12.5", "often"); one beyond the range of int reads
// as the nearer end of that range.
std::optional<int> ReadTypedWholeNumber(QStringView text);

// `value` with `decimals` decimals as the user's locale writes it, without digit groups
// ("6.00", in German "6,00"); ReadTypedNumber reads it back.
QString FormatTypedNumber(double value, int decimals);
