#include "platform/c_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace platform {
namespace {

// Whether a decimal number (digits, an optional fraction and exponent) that does not fit a
// double is too large rather than too small. Out of range is beyond about 1e308 or below about
// 1e-324, so the power of ten of its first significant digit tells which.
bool TooLarge(std::string_view number) {
    const size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return false; // zero is never out of range
    long long power = first < point ? static_cast<long long>(point - first - 1)
                                    : -static_cast<long long>(first - point);
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = number.substr(exponentAt + 1);
        const bool negative = digits.starts_with('-');
        if (digits.starts_with('-') || digits.starts_with('+'))
            digits.remove_prefix(1);
        long long exponent = 0;
        for (const char c : digits) // saturates far beyond any double's range
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        power += negative ? -exponent : exponent;
    }
    return power >= 0;
}

// Moves `i` past the white space a C conversion skips and an optional sign; true for a minus.
bool SkipBlanksAndSign(QStringView text, qsizetype& i) {
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        return text[i++] == u'-';
    return false;
}

} // namespace

QString FormatFixed(double value, int decimals) {
    std::array<char, 512> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc{})
        return QString();
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

double ParseLeadingNumber(QStringView text) {
    qsizetype i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    // Only ASCII can be part of a number; the first other character ends it.
    std::string ascii;
    for (; i < text.size() && text[i].unicode() < 0x80 && ascii.size() < 400; ++i)
        ascii.push_back(static_cast<char>(text[i].unicode()));
    if (ascii.empty() || ascii[0] == '+' || ascii[0] == '-')
        return 0.0;

    double value = 0.0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // As atof: too large is infinity, too small is zero.
        const std::string_view number(ascii.data(), size_t(result.ptr - ascii.data()));
        if (!TooLarge(number))
            return 0.0;
        value = std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc{} || std::isnan(value))
        return 0.0;
    return negative ? -value : value;
}

int ParseLeadingInteger(QStringView text) {
    qsizetype i = 0;
    const bool negative = SkipBlanksAndSign(text, i);
    // Counted in the negative range, which holds INT_MIN.
    constexpr long long kLimit = -static_cast<long long>(std::numeric_limits<int>::min());
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i].unicode() - u'0'), kLimit);
    if (negative)
        return static_cast<int>(-magnitude);
    return static_cast<int>(std::min<long long>(magnitude, std::numeric_limits<int>::max()));
}

} // namespace platform
