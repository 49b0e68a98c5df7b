#include "platform/decimal_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {
// Beyond this many decimals every double's expansion has ended.
constexpr int max_exact_decimals = 1100;

// Adds one unit of the last digit to a digit text; returns false on a carry out of the
// first digit (the caller prepends "1").
bool increment_digits(std::string &digits)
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

void strip_leading_zeros(std::string &whole)
{
    const auto first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? std::string("0") : whole.substr(first);
}
} // namespace

bool DecimalDigits::is_zero() const
{
    return whole.find_first_not_of('0') == std::string::npos
           && fraction.find_first_not_of('0') == std::string::npos;
}

QString DecimalDigits::text(QChar separator) const
{
    QString out;
    out.reserve(int(whole.size() + fraction.size() + 2));
    if (negative && !is_zero())
        out += QChar('-');
    out += QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    if (!fraction.empty()) {
        out += separator;
        out += QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    }
    return out;
}

bool is_decimal_tie(double x, int decimals)
{
    if (!std::isfinite(x) || x == 0.0)
        return false;
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(x), &exponent);
    auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    int power = exponent - 53;
    const int zeros = std::countr_zero(bits);
    bits >>= zeros;
    power += zeros; // |x| = bits * 2^power with bits odd
    // x * 2 * 10^decimals = bits * 5^decimals * 2^(power + 1 + decimals): an odd integer
    // exactly when the powers of two cancel (and, for negative decimals, 5^-decimals divides bits).
    if (power + 1 + decimals != 0)
        return false;
    if (decimals >= 0)
        return true;
    const int fives = -decimals;
    if (fives > 22)
        return false; // 5^23 exceeds every 53-bit mantissa
    std::uint64_t divisor = 1;
    for (int i = 0; i < fives; ++i)
        divisor *= 5;
    return bits % divisor == 0;
}

DecimalDigits fixed_digits(double x, int decimals)
{
    decimals = std::max(decimals, 0);
    const int exact = std::min(decimals, max_exact_decimals);
    // A tie ends at the next decimal, so writing one decimal more is exact; the half is
    // then dropped and the digits moved away from zero by hand.
    const bool tie = is_decimal_tie(x, exact);
    std::string buffer(size_t(exact) + 341, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::fixed, exact + (tie ? 1 : 0));
    std::string text(buffer.data(), result.ptr);
    DecimalDigits d;
    d.negative = !text.empty() && text[0] == '-';
    if (d.negative)
        text.erase(0, 1);
    const auto point = text.find('.');
    d.whole = text.substr(0, point);
    d.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (tie) {
        d.fraction.pop_back();
        std::string all = d.whole + d.fraction;
        if (!increment_digits(all))
            all.insert(all.begin(), '1');
        d.whole = all.substr(0, all.size() - d.fraction.size());
        d.fraction = all.substr(d.whole.size());
    }
    d.fraction.resize(size_t(decimals), '0');
    return d;
}

DecimalDigits round_half_up(const DecimalDigits &d, int decimals)
{
    decimals = std::max(decimals, 0);
    DecimalDigits out = d;
    if (int(d.fraction.size()) <= decimals) {
        out.fraction.resize(size_t(decimals), '0');
        return out;
    }
    const std::string tail = d.fraction.substr(size_t(decimals));
    const bool rest_nonzero = tail.find_first_not_of('0', 1) != std::string::npos;
    const bool up = d.negative ? (tail[0] > '5' || (tail[0] == '5' && rest_nonzero))
                               : tail[0] >= '5';
    out.fraction.resize(size_t(decimals));
    if (up) {
        std::string all = out.whole + out.fraction;
        if (!increment_digits(all))
            all.insert(all.begin(), '1');
        out.whole = all.substr(0, all.size() - out.fraction.size());
        out.fraction = all.substr(out.whole.size());
        strip_leading_zeros(out.whole);
    }
    return out;
}

namespace {
// Exact on the binary value whatever the precision: slow, it prints the value in full when it ties.
SignificantDigits exact_significant_digits(double x, int precision)
{
    precision = std::clamp(precision, 1, 40);
    const auto format = [](double v, int digits, std::string &text) {
        char buffer[80];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v,
                                     std::chars_format::scientific, digits - 1);
        text.assign(buffer, r.ptr);
    };
    std::string text;
    format(x, precision, text);
    SignificantDigits s;
    s.negative = text[0] == '-';
    s.exponent = std::atoi(text.c_str() + text.find('e') + 1);
    // A tie (decided against the exponent of the rounded text: a carry into a new digit
    // has already moved away from zero) is written one digit longer, exactly, and rounded
    // up by hand.
    const bool tie = is_decimal_tie(x, precision - 1 - s.exponent);
    if (tie)
        format(x, precision + 1, text);
    for (char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9')
            s.digits += c;
    if (tie) {
        s.digits.pop_back();
        if (!increment_digits(s.digits)) {
            s.digits.insert(s.digits.begin(), '1');
            s.digits.pop_back();
            ++s.exponent;
        }
    }
    const auto last = s.digits.find_last_not_of('0');
    s.digits.resize(last == std::string::npos ? 1 : last + 1);
    return s;
}

} // namespace

namespace {
// The shortest text that reads back as x decides the digits without printing x's exact
// value when the precision is at most 15 and x is a normal number: x's rounding interval
// (half a unit of its last binary place, below 1.2e-15 of x) is then narrower than half a
// unit of the precision's last digit, so a shortest text of at most `precision` digits is
// the rounded one, and a longer one rounds like x itself unless it is the midpoint of two
// neighbours (a possible tie: the exact way decides).
bool shortest_significant(double x, int precision, char *digits, int *count, int *exponent)
{
    if (precision > 15 || !(std::fabs(x) >= std::numeric_limits<double>::min())
        || !(std::fabs(x) <= std::numeric_limits<double>::max()))
        return false;
    char text[40];
    const auto r = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific);
    const char *p = text;
    int n = 0;
    digits[n++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p)
            digits[n++] = *p;
    ++p; // 'e'
    const bool negative_exponent = *p == '-';
    ++p; // sign
    int e = 0;
    for (; p < r.ptr; ++p)
        e = e * 10 + (*p - '0');
    e = negative_exponent ? -e : e;
    if (n > precision) {
        if (digits[precision] == '5' && n == precision + 1)
            return false;
        const bool up = digits[precision] >= '5';
        n = precision;
        if (up) {
            int i = n - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits[0] = '1';
                n = 1;
                ++e;
            }
        }
    }
    while (n > 1 && digits[n - 1] == '0')
        --n;
    *count = n;
    *exponent = e;
    return true;
}
} // namespace

int significant_digits(double x, int precision, char *digits, bool *negative, int *exponent)
{
    precision = std::clamp(precision, 1, 40);
    *negative = std::signbit(x);
    int count = 0;
    if (shortest_significant(x, precision, digits, &count, exponent))
        return count;
    const SignificantDigits s = exact_significant_digits(x, precision);
    std::copy(s.digits.begin(), s.digits.end(), digits);
    *exponent = s.exponent;
    return int(s.digits.size());
}

SignificantDigits significant_digits(double x, int precision)
{
    char digits[max_significant_digits];
    SignificantDigits s;
    int exponent = 0;
    const int count = significant_digits(x, precision, digits, &s.negative, &exponent);
    s.digits.assign(digits, size_t(count));
    s.exponent = exponent;
    return s;
}

} // namespace platform
