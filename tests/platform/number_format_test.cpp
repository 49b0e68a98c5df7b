/*
 * Pins down how numbers become text and how text becomes numbers again: fixed decimals,
 * significant digits with an exponent where needed, zero padding, parsing, and the decimal
 * rounding beneath them. Tables of exact texts run under both decimal separators, with the dot
 * variants expected to ignore the setting. Random values then check what tables can't: that 17
 * digits read back to the same double, and that fixed output agrees with a slow reference built
 * here from the full expansion.
 */
#include "qt_gtest_printers.h"

#include "platform/decimal_digits.h"
#include "platform/locale.h"
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <limits>
#include <random>

using namespace platform;

namespace {
// Expected texts are written with "."; the tests run them with "." and with ",".
QString with_sep(QString text, QChar sep)
{
    text.replace(QChar('.'), sep);
    return text;
}

const QChar separators[] = {QChar('.'), QChar(',')};
} // namespace

TEST(FormatFixed, RoundsHalfAwayFromZeroOnTheExactBinaryValue)
{
    struct Case {
        double value;
        int decimals;
        const char *text;
    };
    // A negative count of decimals acts as 0, so 7.0 with -3 gives "7". Fixed form has no exponent
    // even for 1e20, and 0.3 with 20 decimals shows the digits of the stored double instead of
    // padding with zeros.
    const Case cases[] = {
        {0.125, 2, "0.13"},   // an exact tie: printf's half-to-even would give 0.12
        {-0.125, 2, "-0.13"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {1.005, 2, "1.00"},   // the double is 1.00499999999999989...
        {1.015, 2, "1.01"},   // 1.01499999999999990...
        {-0.001, 2, "0.00"},  // no "-0.00"
        {-0.0, 1, "0.0"},
        {1234567.891, 2, "1234567.89"},
        {12.3456, 0, "12"},
        {99.995, 2, "100.00"}, // 99.99500000000000454... rounds up through every digit
        {1e20, 2, "100000000000000000000.00"},
        {0.3, 20, "0.29999999999999998890"},
        {7.0, -3, "7"},
        {5e-324, 3, "0.000"},
    };
    for (const QChar sep : separators) {
        // Needs a name: an unnamed temporary would be destroyed at the semicolon, before the cases
        // run.
        ScopedDecimalSeparator scoped(sep);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.value << " / " << c.decimals << " sep " << char(sep.unicode()));
            EXPECT_EQ(format_fixed(c.value, c.decimals), with_sep(c.text, sep));
            EXPECT_EQ(format_fixed_dot(c.value, c.decimals), QString(c.text));
        }
        EXPECT_EQ(format_f(3.14159), with_sep("3.14", sep));
    }
}

TEST(FormatFixed, NonFiniteValuesHaveTheirNames)
{
    EXPECT_EQ(format_fixed(std::nan(""), 2), "NAN");
    EXPECT_EQ(format_fixed(std::numeric_limits<double>::infinity(), 2), "INF");
    EXPECT_EQ(format_general(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatGeneral, FifteenDigitsAndExponentOutsideTheFixedRange)
{
    struct Case {
        double value;
        const char *text;
    };
    // The choice of form comes after rounding to 15 digits, so 999999999999999.875 first becomes
    // 1000000000000000, has 16 digits before the point and is written "1E15". Trailing zeros are
    // dropped, which turns 0.1 + 0.2 into "0.3", and the exponent has no plus sign or padding.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {1234567.891, "1234567.891"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.00001, "0.00001"},        // 1e-5 is still fixed
        {0.0000123, "0.0000123"},
        {0.00000123, "1.23E-6"},     // below 1e-5: exponent form
        {0.000001, "1E-6"},
        {-0.000001, "-1E-6"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},              // 16 digits before the point
        {1.5e20, "1.5E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {999999999999999.875, "1E15"}, // rounding to 15 digits carries into a 16th
        {1e-300, "1E-300"},
    };
    for (const QChar sep : separators) {
        ScopedDecimalSeparator scoped(sep);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.text << " sep " << char(sep.unicode()));
            EXPECT_EQ(format_general(c.value), with_sep(c.text, sep));
            EXPECT_EQ(format_general_dot(c.value), QString(c.text));
        }
    }
}

TEST(FormatGeneral, TenDigitFormAndOtherPrecisions)
{
    ScopedDecimalSeparator scoped(',');
    EXPECT_EQ(format_g10(1.0 / 3.0), "0,3333333333");
    EXPECT_EQ(format_g10(1234567890.0), "1234567890");
    // The precision also sets where the exponent starts: 11 digits before the point are more than
    // 10. The rounded 1,234567890 then loses its last zero.
    EXPECT_EQ(format_g10(12345678901.0), "1,23456789E10");
    EXPECT_EQ(format_g10(125.5), "125,5");
    EXPECT_EQ(format_significant(0.125, 2), "0,13"); // tie at the last digit: away from zero
    EXPECT_EQ(format_significant_dot(-0.125, 2), "-0.13");
    EXPECT_EQ(format_significant_dot(250.0, 2), "2.5E2"); // three digits before the point
    EXPECT_EQ(format_significant_dot(2.5, 1), "3");
    // Tie and exponent together: 25 lies halfway between 20 and 30 and goes to 30, whose two
    // digits before the point exceed the one asked for.
    EXPECT_EQ(format_significant_dot(25.0, 1), "3E1");
}

TEST(FormatGeneral, SeventeenDigitsReadBackToTheSameDouble)
{
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 2000; ++i) {
        // Scales by powers of two from 2^-90 to 2^90, about 1e-27 to 1e27, so both the fixed and
        // the exponent form get read back.
        const double x = std::ldexp(mantissa(random), exponent(random) * 3);
        double back = 0;
        // 17 significant digits identify a double, hence the exact comparison below. parse_number
        // takes only the separator in force, so this test needs "." to be set, and it doesn't set
        // one itself.
        ASSERT_TRUE(parse_number(format_significant_dot(x, 17), &back)) << x;
        EXPECT_EQ(back, x);
        ASSERT_TRUE(parse_number(format_general_dot(x), &back));
        // Rounding to 15 digits moves a value by at most 5e-15 of its size, which the 1e-14
        // allowance covers.
        EXPECT_NEAR(back, x, std::fabs(x) * 1e-14);
    }
}

TEST(FormatPadded, ZeroPadsLikeTheRuntime)
{
    // The width counts digits only, so a minus sign comes on top of it: -7 at width 3 takes four
    // characters. Zero at width 0 has no digits left and gives an empty text.
    EXPECT_EQ(format_padded(7, 3), "007");
    EXPECT_EQ(format_padded(-7, 3), "-007");
    EXPECT_EQ(format_padded(1234, 3), "1234");
    EXPECT_EQ(format_padded(0, 0), "");
}

TEST(ParseNumber, AcceptsTheSystemSeparatorOnly)
{
    double v = -1;
    {
        ScopedDecimalSeparator scoped(',');
        EXPECT_TRUE(parse_number(" 1,5 ", &v));
        EXPECT_EQ(v, 1.5);
        EXPECT_FALSE(parse_number("1.5", &v));
        EXPECT_TRUE(parse_number("1,5E-6", &v));
        EXPECT_EQ(v, 1.5e-6);
    }
    {
        ScopedDecimalSeparator scoped('.');
        EXPECT_TRUE(parse_number("2.25", &v));
        EXPECT_EQ(v, 2.25);
        EXPECT_FALSE(parse_number("2,25", &v));
    }
    // A marker value: a failed parse must leave the target as it was, which the check after the
    // loop confirms. "1e999" is refused because it overflows a double, not read as infinity.
    v = 42;
    for (const char *bad : {"", "  ", "abc", "1.2.3", "inf", "nan", "1e999"})
        EXPECT_FALSE(parse_number(bad, &v)) << bad;
    EXPECT_EQ(v, 42);
    long long n = 0;
    EXPECT_TRUE(parse_int(" -12 ", &n));
    EXPECT_EQ(n, -12);
    EXPECT_FALSE(parse_int("1.5", &n));
}

TEST(DecimalDigits, TiesAreFoundExactly)
{
    EXPECT_TRUE(is_decimal_tie(0.125, 2));
    EXPECT_TRUE(is_decimal_tie(2.5, 0));
    // Negative decimals count places left of the point: at -2 the steps are hundreds, and 250 is
    // halfway between 200 and 300. At -3, 350 is short of the halfway 500, so it is no tie.
    EXPECT_TRUE(is_decimal_tie(250.0, -2));
    EXPECT_TRUE(is_decimal_tie(-0.5, 0));
    EXPECT_FALSE(is_decimal_tie(1.005, 2)); // not exactly representable
    EXPECT_FALSE(is_decimal_tie(0.125, 3)); // exact at 3 decimals, nothing to round
    EXPECT_FALSE(is_decimal_tie(0.125, 1));
    EXPECT_FALSE(is_decimal_tie(350.0, -3));
    EXPECT_FALSE(is_decimal_tie(0.0, 0));
}

TEST(DecimalDigits, HalfUpMovesTiesTowardPlusInfinity)
{
    // Rounds twice on purpose: first to `decimals` places, then half up to `keep`. 1.245 becomes
    // 1.2450 whichever side of it the double lies, and so counts as a tie in the second step.
    const auto digits = [](double x, int decimals, int keep) {
        return round_half_up(fixed_digits(x, decimals), keep).text('.');
    };
    EXPECT_EQ(digits(1.245, 4, 2), "1.25");
    // Half up means toward plus infinity, so -1.2450 goes to -1.24, while -1.2451 is past the half
    // and goes to -1.25.
    EXPECT_EQ(digits(-1.245, 4, 2), "-1.24");
    EXPECT_EQ(digits(-1.2451, 4, 2), "-1.25");
    EXPECT_EQ(digits(9.995, 4, 2), "10.00");
    EXPECT_EQ(digits(-0.004, 4, 2), "0.00");
    // Keeping more places than there are fills up with zeros.
    EXPECT_EQ(digits(3.0, 0, 2), "3.00");
}

namespace {
// x with `decimals` decimals, ties away from zero, from its full exact expansion.
std::string reference_fixed(double x, int decimals)
{
    // A finite double has at most 1074 decimals, so 1100 give its exact value with nothing
    // rounded. Sign, up to 309 whole digits, point and decimals come to 1411 characters, which fit
    // in the buffer.
    std::string buffer(1500, '\0');
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                 std::chars_format::fixed, 1100);
    std::string exact(buffer.data(), r.ptr);
    const bool negative = exact[0] == '-';
    if (negative)
        exact.erase(0, 1);
    const auto point = exact.find('.');
    // Whole part and kept decimals are joined without the point so that a carry can run across it.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, size_t(decimals));
    // The first dropped digit settles the rounding, as the expansion is exact and ties go away
    // from zero: 0.125 at 2 places keeps "012", drops a 5 and becomes "013", so "0.13". The count
    // of decimals must stay below 1100 for this digit to exist.
    const bool up = exact[point + 1 + size_t(decimals)] >= '5';
    if (up) {
        // Trailing nines turn to zeros and the digit before them goes up. If all were nines a 1 is
        // put in front: 99.995 at 2 places goes from "9999" to "10000", read as 100.00.
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[size_t(i)] == '9')
            digits[size_t(i--)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[size_t(i)];
    }
    // Cut from the end, because a carry may have made the string one digit longer at the front.
    const std::string fraction = digits.substr(digits.size() - size_t(decimals));
    std::string whole = digits.substr(0, digits.size() - size_t(decimals));
    // Keeps at least one digit: for "0" the search finds nothing and returns npos, so the minimum
    // is size() - 1, here 0, and nothing is erased.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    const std::string text = whole + (decimals > 0 ? "." + fraction : "");
    // Judged on the rounded text, so -0.001 at 2 places gives "0.00" without a sign.
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return (negative && !zero ? "-" : "") + text;
}
} // namespace

TEST(FormatFixed, MatchesTheFullExpansionOnRandomValuesAndTies)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long long> numerator(-2000000, 2000000);
    // An odd number over 2^k has exactly k decimals, the last a 5, so it is a tie at k - 1 places:
    // 3/8 = 0.375 ties at 2. With these ranges about one even round in 13 meets its tie.
    std::uniform_int_distribution<int> power(0, 12);
    std::uniform_int_distribution<int> places(0, 8);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 5000; ++i) {
        // Odd multiples of 2^-k are ties at some number of decimals; mix them with others.
        const double x = i % 2 == 0 ? std::ldexp(double(numerator(random) | 1), -power(random)) : any(random);
        const int decimals = places(random);
        // Hexadecimal floating form shows the exact double, so a failing value can be copied into
        // a case of its own.
        SCOPED_TRACE(testing::Message() << std::hexfloat << x << " / " << decimals);
        ASSERT_EQ(format_fixed_dot(x, decimals).toStdString(), reference_fixed(x, decimals));
    }
}
