// The general number format against the slow exact implementation it replaced, kept
// here as the reference: every text must stay the same byte for byte, since project
// files and drawings are compared and round-tripped by their bytes.
#include "qt_gtest_printers.h"

#include "platform/decimal_digits.h"
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- The reference: the former implementation, unchanged ----

bool ref_increment_digits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

bool ref_is_decimal_tie(double x, int decimals)
{
    if (!std::isfinite(x) || x == 0.0)
        return false;
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(x), &exponent);
    auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    int power = exponent - 53;
    const int zeros = std::countr_zero(bits);
    bits >>= zeros;
    power += zeros;
    if (power + 1 + decimals != 0)
        return false;
    if (decimals >= 0)
        return true;
    const int fives = -decimals;
    if (fives > 22)
        return false;
    std::uint64_t divisor = 1;
    for (int i = 0; i < fives; ++i)
        divisor *= 5;
    return bits % divisor == 0;
}

struct RefDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

RefDigits ref_significant_digits(double x, int precision)
{
    precision = std::clamp(precision, 1, 40);
    const auto format = [](double v, int digits, std::string &text) {
        char buffer[80];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, digits - 1);
        text.assign(buffer, r.ptr);
    };
    std::string text;
    format(x, precision, text);
    RefDigits s;
    s.negative = text[0] == '-';
    s.exponent = std::atoi(text.c_str() + text.find('e') + 1);
    const bool tie = ref_is_decimal_tie(x, precision - 1 - s.exponent);
    if (tie)
        format(x, precision + 1, text);
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9')
            s.digits += c;
    if (tie) {
        s.digits.pop_back();
        if (!ref_increment_digits(s.digits)) {
            s.digits.insert(s.digits.begin(), '1');
            s.digits.pop_back();
            ++s.exponent;
        }
    }
    const auto last = s.digits.find_last_not_of('0');
    s.digits.resize(last == std::string::npos ? 1 : last + 1);
    return s;
}

// The fixed format's digits as the former implementation made them: printed exactly, with
// one decimal more at a tie, which is then rounded away from zero by hand.
platform::DecimalDigits ref_fixed_digits(double x, int decimals)
{
    decimals = std::max(decimals, 0);
    const bool tie = ref_is_decimal_tie(x, decimals);
    std::string buffer(size_t(decimals) + 341, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed,
                                      decimals + (tie ? 1 : 0));
    std::string text(buffer.data(), result.ptr);
    platform::DecimalDigits d;
    d.negative = !text.empty() && text[0] == '-';
    if (d.negative)
        text.erase(0, 1);
    const auto point = text.find('.');
    d.whole = text.substr(0, point);
    d.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (tie) {
        d.fraction.pop_back();
        std::string all = d.whole + d.fraction;
        if (!ref_increment_digits(all))
            all.insert(all.begin(), '1');
        d.whole = all.substr(0, all.size() - d.fraction.size());
        d.fraction = all.substr(d.whole.size());
    }
    d.fraction.resize(size_t(decimals), '0');
    return d;
}

QString ref_latin1(const std::string &s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

QString ref_general_text(double value, int digits, QChar separator, int smallest_plain = -5)
{
    if (!std::isfinite(value))
        return QString::fromLatin1(std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF"));
    if (value == 0.0)
        return QString::fromLatin1("0");
    digits = std::clamp(digits, 1, 40);
    const RefDigits s = ref_significant_digits(value, digits);
    QString body;
    if (s.exponent + 1 > digits || s.exponent < smallest_plain) {
        body = ref_latin1(s.digits.substr(0, 1));
        if (s.digits.size() > 1)
            body += separator + ref_latin1(s.digits.substr(1));
        body += QChar('E');
        if (s.exponent < 0)
            body += QChar('-');
        body += QString::number(std::abs(s.exponent));
    } else if (s.exponent < 0) {
        body = QString::fromLatin1("0") + separator + QString(-s.exponent - 1, QChar('0')) + ref_latin1(s.digits);
    } else {
        const size_t whole_length = size_t(s.exponent) + 1;
        std::string whole = s.digits.substr(0, std::min(whole_length, s.digits.size()));
        whole.resize(whole_length, '0');
        body = ref_latin1(whole);
        if (s.digits.size() > whole_length)
            body += separator + ref_latin1(s.digits.substr(whole_length));
    }
    return s.negative ? QChar('-') + body : body;
}

// ---- The values compared ----

// Values where the rounding is hard: exact decimal midpoints at 10 and 15 digits and
// their binary neighbours, carries into a new digit, powers of ten, the ends of the
// double range, subnormals, signed zeros, integers.
std::vector<double> edge_values()
{
    std::vector<double> v = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.5,
                             0.125,
                             2.5,
                             1.005,
                             0.1 + 0.2,
                             1e-5,
                             1e-6,
                             0.00001,
                             0.000015,
                             0.0001,
                             1e15,
                             1e16,
                             1.5e20,
                             123456789012345.0,
                             1234567890123456.0,
                             9999999999.5,
                             99999999995.0,
                             9.9999999995,
                             0.99999999995,
                             999999999999999.5,
                             9.999999999999995,
                             1.0000000005,
                             1.00000000005,
                             12345.678905,
                             -12345.678905,
                             2.675,
                             1.23456789012345e-5,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min() / 3,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::epsilon(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             9007199254740993.0,
                             4503599627370497.5};
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        v.insert(v.end(), {p, -p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), 5 * p, 9.5 * p});
    }
    for (long long i = -1000; i <= 1000; ++i)
        v.push_back(double(i));
    // Values of up to three decimals of every length up to 16 digits (the ones written
    // without a conversion of the double while they have at most the precision's digits),
    // and their binary neighbours.
    std::mt19937_64 few(11);
    for (int i = 0; i < 20000; ++i) {
        const long long whole = static_cast<long long>(few() % 10000000000000000ULL) >> (few() % 50);
        const double x = double(whole) / std::pow(10.0, int(few() % 4));
        v.insert(v.end(), {x, -x, std::nextafter(x, 0.0), std::nextafter(x, 1e300)});
    }
    // Midpoints written with 11 and 16 significant digits ending in 5, and the doubles
    // either side of them.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const int digits = i % 2 ? 11 : 16;
        std::string text = std::to_string(1 + rng() % 9);
        for (int k = 1; k < digits - 1; ++k)
            text += char('0' + rng() % 10);
        text += '5';
        text += 'e' + std::to_string(int(rng() % 40) - 20 - digits);
        double x = 0;
        std::from_chars(text.data(), text.data() + text.size(), x);
        v.insert(v.end(), {x, -x, std::nextafter(x, 0.0), std::nextafter(x, 1e300)});
    }
    return v;
}

void expect_same(double x, int &failures)
{
    for (int digits : {10, 15}) {
        const QString ref = ref_general_text(x, digits, QChar('.'));
        const QString got = platform::format_significant_dot(x, digits);
        if (got != ref && ++failures <= 20)
            ADD_FAILURE() << "value " << std::hexfloat << x << " digits " << digits << ": " << got.toStdString()
                          << " instead of " << ref.toStdString();
    }
    const QString drawing = ref_general_text(x, 15, QChar('.'), -4);
    if (platform::format_drawing_number(x) != drawing && ++failures <= 20)
        ADD_FAILURE() << "drawing number " << std::hexfloat << x << ": " << drawing.toStdString();
}

} // namespace

TEST(GeneralFormatOracle, EdgeValuesKeepTheirTexts)
{
    int failures = 0;
    for (double x : edge_values())
        expect_same(x, failures);
    // Other precisions and the comma separator on a few values.
    for (double x : {0.125, 1.005, 1234.5, -0.00012345, 1e-7, 98765.4321, 2.5e-300}) {
        for (int digits : {1, 2, 3, 7, 12, 16, 17, 20, 40})
            EXPECT_EQ(platform::format_significant_dot(x, digits), ref_general_text(x, digits, QChar('.')))
                << x << " " << digits;
        EXPECT_EQ(platform::format_significant(x, 12).replace(QChar(','), QChar('.')),
                  ref_general_text(x, 12, QChar('.')));
    }
    EXPECT_EQ(failures, 0);
}

TEST(GeneralFormatOracle, AMillionRandomValuesKeepTheirTexts)
{
    std::mt19937_64 rng(20261213);
    std::uniform_real_distribution<double> metres(-5000.0, 5000.0);
    std::uniform_int_distribution<int> decimals(0, 6);
    int failures = 0;
    for (int i = 0; i < 1000000; ++i) {
        double x = 0;
        switch (i % 4) {
        case 0: // any bit pattern: every exponent
            x = std::bit_cast<double>(rng());
            break;
        case 1: // lengths, levels and slopes as computed
            x = metres(rng);
            break;
        case 2: { // values typed with a few decimals, then computed on
            const double p = std::pow(10.0, decimals(rng));
            x = std::round(metres(rng) * p) / p;
            break;
        }
        default: // slopes and small ratios
            x = metres(rng) * 1e-6;
            break;
        }
        expect_same(x, failures);
    }
    EXPECT_EQ(failures, 0);
}

TEST(GeneralFormatOracle, SignificantDigitsMatchTheReference)
{
    std::mt19937_64 rng(99);
    for (int i = 0; i < 100000; ++i) {
        const double x = std::bit_cast<double>(rng());
        if (!std::isfinite(x) || x == 0.0)
            continue;
        const int precision = 1 + int(rng() % 40);
        const platform::SignificantDigits got = platform::significant_digits(x, precision);
        const RefDigits ref = ref_significant_digits(x, precision);
        ASSERT_EQ(got.digits, ref.digits) << std::hexfloat << x << " " << precision;
        ASSERT_EQ(got.exponent, ref.exponent) << std::hexfloat << x << " " << precision;
        ASSERT_EQ(got.negative, ref.negative) << std::hexfloat << x << " " << precision;
    }
}

// The digits made in integers (up to 17 digits, values of about 10^-20 to 10^17) at every
// precision, over the ends of that range, midpoints and plan coordinates.
TEST(GeneralFormatOracle, DigitsMadeInIntegersMatchTheReference)
{
    std::mt19937_64 rng(4);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    int failures = 0;
    for (int i = 0; i < 400000; ++i) {
        const int precision = 1 + int(rng() % 17);
        const int e = int(rng() % 40) - 22;
        double x = unit(rng) * std::pow(10.0, e);
        switch (i % 4) {
        case 1: // a midpoint of the precision, or the double beside it
            x = (std::round(x / std::pow(10.0, e - precision + 1) - 0.5) + 0.5) * std::pow(10.0, e - precision + 1);
            x = rng() % 3 == 0 ? x : std::nextafter(x, rng() % 2 ? 0.0 : 1e300);
            break;
        case 2: // a plan coordinate as computed from others
            x = 6500000.0 + unit(rng) * 1000.0 / 3.0;
            break;
        case 3:
            x = -x;
            break;
        }
        const platform::SignificantDigits got = platform::significant_digits(x, precision);
        const RefDigits ref = ref_significant_digits(x, precision);
        if ((got.digits != ref.digits || got.exponent != ref.exponent || got.negative != ref.negative) &&
            ++failures <= 20)
            ADD_FAILURE() << std::hexfloat << x << " " << precision << ": " << got.digits << "e" << got.exponent
                          << " instead of " << ref.digits << "e" << ref.exponent;
    }
    EXPECT_EQ(failures, 0);
}

// The fixed format made in integers (up to 19 decimals, while the scaled value fits 64
// bits) against the exact printing, over ties at the decimals asked for and their binary
// neighbours, the end of the 64-bit range, signed zeros and any bit pattern.
TEST(GeneralFormatOracle, FixedDigitsMatchTheReference)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> metres(-5000.0, 5000.0);
    int failures = 0;
    const auto compare = [&](double x, int decimals) {
        if (!std::isfinite(x))
            return;
        const platform::DecimalDigits got = platform::fixed_digits(x, decimals);
        const platform::DecimalDigits ref = ref_fixed_digits(x, decimals);
        if ((got.whole != ref.whole || got.fraction != ref.fraction || got.negative != ref.negative) &&
            ++failures <= 20)
            ADD_FAILURE() << std::hexfloat << x << " " << decimals << ": " << got.whole << "." << got.fraction
                          << " instead of " << ref.whole << "." << ref.fraction;
    };
    for (double x : edge_values())
        for (int decimals : {0, 1, 2, 3, 4, 8, 15, 19, 20})
            compare(x, decimals);
    for (int i = 0; i < 300000; ++i) {
        const int decimals = int(rng() % 21);
        double x = 0;
        switch (i % 5) {
        case 0:
            x = std::bit_cast<double>(rng());
            break;
        case 1:
            x = metres(rng);
            break;
        case 2: { // a tie at the decimals asked for, or the double beside it
            const double unit = std::pow(10.0, -decimals);
            x = (std::round(metres(rng) / unit) + 0.5) * unit;
            x = rng() % 3 == 0 ? x : std::nextafter(x, rng() % 2 ? -1e300 : 1e300);
            break;
        }
        case 3: // near the end of 64 bits once scaled
            x = std::ldexp(1.0, 64) / std::pow(10.0, decimals) * (0.999 + 0.002 * (double(rng() % 1000) / 1000.0));
            break;
        default:
            x = metres(rng) * std::pow(10.0, int(rng() % 30) - 15);
        }
        compare(x, decimals);
        compare(-x, decimals);
    }
    EXPECT_EQ(failures, 0);
}

namespace {
// What the reference text of x reads back as; x where it reads as no number.
double ref_read_back(double x, int digits)
{
    if (!std::isfinite(x))
        return x;
    const std::string text = ref_general_text(x, digits, QChar('.')).toStdString();
    double read = x;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    return error == std::errc() && end == text.data() + text.size() ? read : x;
}

// What the text the project writer makes of x (general_chars) reads back as.
double written_read_back(double x, int digits)
{
    if (!std::isfinite(x))
        return x;
    char text[platform::general_chars_capacity];
    const int n = platform::general_chars(x, digits, text);
    double read = x;
    const auto [end, error] = std::from_chars(text, text + n, read);
    return error == std::errc() && end == text + n ? read : x;
}

bool same_double(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}
} // namespace

// The value a text reads back as, worked out without the text, against the reference text
// and the project writer's text read back, bit for bit (the sign of a zero too): the edge
// values, the decimal midpoints of every precision up to 15 (where the rounding goes away
// from zero) and the doubles beside them, values at either end of the range worked out in
// integers, any bit pattern.
TEST(GeneralFormatOracle, ValueReadBackMatchesTheTextReadBack)
{
    int failures = 0;
    const auto compare = [&](double x, int digits) {
        const double got = platform::general_value(x, digits);
        const double ref = ref_read_back(x, digits);
        const double written = written_read_back(x, digits);
        if ((!same_double(got, ref) || !same_double(got, written)) && ++failures <= 20)
            ADD_FAILURE() << std::hexfloat << x << " " << std::dec << digits << ": " << std::hexfloat << got
                          << " instead of " << ref << " (the writer's text reads back as " << written << ")";
    };
    for (double x : edge_values())
        for (int digits : {1, 6, 10, 15, 16, 17})
            compare(x, digits);
    for (double x : {9.5e-7, -9.5e-7, 1e15, -1e15, 999999999999999.5, 1e10, 9999999999.5, 0.0, -0.0})
        for (int digits = 1; digits <= 17; ++digits)
            compare(x, digits);
    std::mt19937_64 rng(130);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_real_distribution<double> metres(-5000.0, 5000.0);
    for (int i = 0; i < 600000; ++i) {
        const int digits = i % 3 == 0 ? 10 : i % 3 == 1 ? 15 : 1 + int(rng() % 15);
        const int e = int(rng() % 44) - 24;
        double x = 0;
        switch (i % 6) {
        case 0: // any bit pattern
            x = std::bit_cast<double>(rng());
            break;
        case 1: { // a midpoint of the precision, or the double beside it
            const double unit_digit = std::pow(10.0, e - digits + 1);
            x = (std::round(unit(rng) * std::pow(10.0, e) / unit_digit - 0.5) + 0.5) * unit_digit;
            x = rng() % 3 == 0 ? x : std::nextafter(x, rng() % 2 ? 0.0 : 1e300);
            break;
        }
        case 2: // chainages, levels and slopes as computed
            x = metres(rng) * (rng() % 2 ? 1.0 : 1e-4);
            break;
        case 3: // a plan coordinate or a chainage far along
            x = 6500000.0 + unit(rng) * 1000.0 / 3.0;
            break;
        case 4: // a decimal written with the precision's digits, read back, and its neighbours
            x = std::nearbyint(unit(rng) * std::pow(10.0, digits - 1)) * std::pow(10.0, e - digits + 1);
            x = rng() % 3 == 0 ? x : std::nextafter(x, rng() % 2 ? 0.0 : 1e300);
            break;
        default: // near the ends of the range worked out in integers
            x = unit(rng) * std::pow(10.0, rng() % 2 ? digits - 1 : digits - 21 + int(rng() % 3));
        }
        compare(x, digits);
        compare(-x, digits);
    }
    EXPECT_EQ(failures, 0);
}
