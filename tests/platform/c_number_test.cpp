/*
 * Checks how the leading number of a text is read and how numbers are written. Tables of inputs
 * pin down where reading stops, what unreadable text gives and what happens beyond the range of
 * double or int. The last test does both under a locale that may use a decimal comma.
 */
#include "platform/c_number.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace {

struct ParseCase {
    const char* text;
    double expected;
};

TEST(CNumber, ReadsTheLeadingNumberLikeAtof) {
    // Reading skips leading white space and stops at the first character that does not fit, so
    // "12,5" gives 12. The C library's atof would accept "nan" and hexadecimal; here both give 0.
    const ParseCase cases[] = {
        {"200", 200.0}, {"east", 0.0}, {"  -12.50xyz", -12.5}, {"+3", 3.0},
        {"", 0.0},      {"6.00", 6.0}, {"1e3", 1000.0},        {".5", 0.5},
        {"--1", 0.0},   {"-", 0.0},    {"nan", 0.0},           {"12,5", 12.0},
        {"\t\n7", 7.0}, {"0x10", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(platform::ParseLeadingNumber(QString::fromUtf8(c.text)), c.expected)
            << c.text;
}

TEST(CNumber, BeyondADoublesRangeTooLargeIsInfinityAndTooSmallZero) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The limit, about 1.798e308, applies to the value and not to the written exponent:
    // "0.0001e312" is 1e308 and fits, while "18e307" is 1.8e308 and does not.
    const ParseCase cases[] = {
        {"1e999", inf},        {"-1e999", -inf},         {" +12.5e400xyz", inf},
        {"18e307", inf},       {"0.000000002e318", inf}, {"1e99999999999999999999", inf},
        {"0.0001e312", 1e308}, {"1e-999", 0.0},          {"-1e-999", 0.0},
        {"123e-400", 0.0},     {"0.000e999", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(platform::ParseLeadingNumber(QString::fromUtf8(c.text)), c.expected)
            << c.text;
}

TEST(CNumber, ReadsTheLeadingIntegerLikeAtoi) {
    // Values beyond int are clamped to its nearest end. The smallest int is spelled -2147483647 -
    // 1 because 2147483648 does not fit an int literal.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"15", 15},
        {"0", 0},
        {"", 0},
        {"minutes", 0},
        {"  -5", -5},
        {"+7x", 7},
        {"12.9", 12},
        {"1e3", 1},
        {"\t\n42", 42},
        {"- 3", 0},
        {"--3", 0},
        {"0x1F", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
        {"ï¼", 0}, // a full-width digit is no digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ParseLeadingInteger(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(CNumber, FormatsWithAFullStopWhateverTheLocale) {
    // A locale with a decimal comma, where the machine has one.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"}) {
        // setlocale returns null for a locale the machine lacks; if none is found, the checks run
        // under the locale already set.
        if (std::setlocale(LC_ALL, name))
            break;
    }
    EXPECT_EQ(platform::FormatFixed(6.0f, 2), "6.00");
    EXPECT_EQ(platform::FormatFixed(-12.5f, 2), "-12.50");
    EXPECT_EQ(platform::FormatFixed(12632256.0, 6), "12632256.000000");
    EXPECT_EQ(platform::FormatFixed(0.125, 2), "0.12"); // round half to even, as printf
    EXPECT_DOUBLE_EQ(platform::ParseLeadingNumber(u"-12.50"), -12.5);
    // The locale belongs to the whole process, so later tests would inherit it.
    std::setlocale(LC_ALL, "C");
}

} // namespace
