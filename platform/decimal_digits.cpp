#include "platform/decimal_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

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

namespace {
constexpr std::uint64_t powers_of_ten[20] = {1ULL,
                                             10ULL,
                                             100ULL,
                                             1000ULL,
                                             10000ULL,
                                             100000ULL,
                                             1000000ULL,
                                             10000000ULL,
                                             100000000ULL,
                                             1000000000ULL,
                                             10000000000ULL,
                                             100000000000ULL,
                                             1000000000000ULL,
                                             10000000000000ULL,
                                             100000000000000ULL,
                                             1000000000000000ULL,
                                             10000000000000000ULL,
                                             100000000000000000ULL,
                                             1000000000000000000ULL,
                                             10000000000000000000ULL};

// The n decimal digits of v (below 10^n) into out, leading zeros included.
void write_digits(std::uint64_t v, char *out, int n)
{
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    int i = n;
    for (; i >= 2; i -= 2) {
        const std::uint64_t pair = v % 100;
        v /= 100;
        out[i - 2] = pairs[2 * pair];
        out[i - 1] = pairs[2 * pair + 1];
    }
    if (i == 1)
        out[0] = char('0' + v);
}

// |x| * 10^scale, exactly, as its whole part and whether the rest is below, at or above
// one half (-1, 0, 1); nullopt when the whole part does not fit 64 bits. |x| is
// mantissa * 2^power with an integer mantissa below 2^53; scale is 0 to 19.
struct Scaled {
    std::uint64_t whole;
    int rest; // against one half
};
std::optional<Scaled> scaled_exactly(std::uint64_t mantissa, int power, int scale)
{
    using u128 = unsigned __int128;
    const u128 product = u128(mantissa) * powers_of_ten[scale];
    if (power >= 0) {
        if (power >= 64 || (product >> (64 - power)) != 0)
            return std::nullopt;
        return Scaled{std::uint64_t(product << power), -1};
    }
    const int shift = -power;
    if (shift >= 128)
        return Scaled{0, -1}; // below one half: the product is below 2^117
    const u128 whole = product >> shift;
    if ((whole >> 64) != 0)
        return std::nullopt;
    const u128 rest = product - (whole << shift);
    const u128 half = u128(1) << (shift - 1);
    return Scaled{std::uint64_t(whole), rest < half ? -1 : rest == half ? 0 : 1};
}

// A normal x to at most 17 significant digits without printing its exact value: x * 10^s
// is made exactly in integers, s chosen so that its whole part has `precision` digits, and
// rounded half away from zero there, into `rounded` (10^precision where the rounding
// carries into a new digit), with 10^e <= |x| < 10^(e + 1) into `exponent`. False when s
// would lie outside 0 to 19 (values from 10^precision on, or below about
// 10^(precision - 20)); the exact way decides those.
bool scaled_rounding(double x, int precision, std::uint64_t *rounded, int *exponent)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t(1) << 63);
    const int biased = int(bits >> 52);
    if (precision > 17 || biased == 0 || biased == 0x7FF) // zero, subnormal, infinite, NaN
        return false;
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int power = biased - 1075; // |x| = mantissa * 2^power
    // 10^e <= |x| < 10^(e + 1): guessed, then made sure of by the whole part it gives.
    int e = detail::decimal_exponent(bits);
    // A value with a fraction, the usual case: x * 10^scale is product / 2^shift, rounded
    // half up by adding half of 2^shift before the shift.
    if (const int scale = precision - 1 - e; power < 0 && power > -128 && scale >= 0 && scale <= 19) {
        using u128 = unsigned __int128;
        const int shift = -power;
        const u128 product = u128(mantissa) * powers_of_ten[scale];
        const u128 whole = product >> shift;
        if (whole >= powers_of_ten[precision - 1] && whole < powers_of_ten[precision]) {
            *rounded = std::uint64_t((product + (u128(1) << (shift - 1))) >> shift);
            *exponent = e;
            return true;
        }
    }
    for (int tries = 0; tries < 3; ++tries) {
        const int scale = precision - 1 - e;
        if (scale < 0 || scale > 19)
            return false;
        const std::optional<Scaled> v = scaled_exactly(mantissa, power, scale);
        if (!v)
            return false;
        if (v->whole < powers_of_ten[precision - 1]) {
            --e;
            continue;
        }
        if (v->whole >= powers_of_ten[precision]) {
            ++e;
            continue;
        }
        *rounded = v->whole + (v->rest >= 0 ? 1 : 0);
        *exponent = e;
        return true;
    }
    return false;
}

// The digits of a normal x to at most 17 significant digits, made by scaled_rounding.
bool scaled_significant(double x, int precision, char *digits, int *count, int *exponent)
{
    std::uint64_t rounded = 0;
    int e = 0;
    if (!scaled_rounding(x, precision, &rounded, &e))
        return false;
    if (rounded == powers_of_ten[precision]) {
        rounded = 1;
        ++e;
    }
    int n = rounded == 1 ? 1 : precision;
    write_digits(rounded, digits, n);
    while (n > 1 && digits[n - 1] == '0')
        --n;
    *count = n;
    *exponent = e;
    return true;
}
// x with `decimals` decimals, ties away from zero, made exactly in integers: nullopt where
// x * 10^decimals does not fit 64 bits, x is subnormal or not finite, or decimals > 19.
std::optional<DecimalDigits> scaled_fixed_digits(double x, int decimals)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t(1) << 63);
    const int biased = int(bits >> 52);
    if (decimals > 19 || biased == 0x7FF || (biased == 0 && bits != 0))
        return std::nullopt;
    DecimalDigits d;
    d.negative = std::signbit(x);
    std::uint64_t rounded = 0;
    if (bits != 0) {
        const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
        const std::optional<Scaled> v = scaled_exactly(mantissa, biased - 1075, decimals);
        if (!v || v->whole == std::numeric_limits<std::uint64_t>::max())
            return std::nullopt;
        rounded = v->whole + (v->rest >= 0 ? 1 : 0);
    }
    const std::uint64_t unit = powers_of_ten[decimals];
    d.whole = std::to_string(rounded / unit);
    d.fraction.assign(std::size_t(decimals), '0');
    write_digits(rounded % unit, d.fraction.data(), decimals);
    return d;
}
} // namespace

namespace {
// Slow and exact whatever the value: printed in full with one decimal more at a tie.
DecimalDigits exact_fixed_digits(double x, int decimals)
{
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

} // namespace

DecimalDigits fixed_digits(double x, int decimals)
{
    decimals = std::max(decimals, 0);
    if (std::optional<DecimalDigits> d = scaled_fixed_digits(x, decimals))
        return std::move(*d);
    return exact_fixed_digits(x, decimals);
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
// What a * b lost when rounded to p = a * b: exact (Dekker's product, each factor split into
// halves of 26 bits whose products are exact), where nothing overflows or underflows.
// The build keeps a * b + c from being fused into one rounding, on which this rests.
double product_error(double a, double b, double p)
{
    constexpr double splitter = 134217729.0; // 2^27 + 1
    double c = splitter * a;
    const double a_high = c - (c - a);
    const double a_low = a - a_high;
    c = splitter * b;
    const double b_high = c - (c - b);
    const double b_low = b - b_high;
    return ((a_high * b_high - p) + a_high * b_low + a_low * b_high) + a_low * b_low;
}

// general_value for a value whose product with 10^scale lies near a half: the product is
// y + error exactly, and rounded half up from it. NaN where it cannot tell.
double near_half_value(std::uint64_t bits, int digits)
{
    const int scale = digits - 1 - detail::decimal_exponent(bits);
    if (scale < 0 || scale > 19)
        return std::nan("");
    const double magnitude = std::bit_cast<double>(bits);
    const double ten_to_scale = detail::powers_of_ten_near[20 + scale];
    const double y = magnitude * ten_to_scale;
    if (!(y < 0x1p50))
        return std::nan("");
    const double error = product_error(magnitude, ten_to_scale, y);
    double m = (y + 0x1p52) - 0x1p52;
    const double off = y - m; // exact, within a half
    // Half up: the product lies at m + off + error. 0.5 - off and 0.5 + off are exact where
    // they could matter (off from 1/4 on, against an error of at most 2^-4).
    if (off >= 0.0 ? error >= 0.5 - off : error < -(0.5 + off))
        m += off >= 0.0 ? 1.0 : -1.0;
    if (!(m > detail::powers_of_ten_near[20 + digits - 1] && m < detail::powers_of_ten_near[20 + digits]))
        return std::nan("");
    return m / ten_to_scale;
}
} // namespace

namespace detail {
double general_value_exactly(double value, int digits)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(std::uint64_t(1) << 63);
    const int biased = int(bits >> 52);
    if (digits >= 1 && digits <= 15 && biased != 0 && biased != 0x7FF)
        if (const double read = near_half_value(bits, digits); !std::isnan(read))
            return std::copysign(read, value);
    std::uint64_t rounded = 0;
    int e = 0;
    if (digits >= 1 && digits <= 15 && scaled_rounding(value, digits, &rounded, &e))
        return std::copysign(double(std::int64_t(rounded)) / detail::powers_of_ten_near[20 + digits - 1 - e], value);
    if (value == 0.0)
        return 0.0; // written "0"
    if (!std::isfinite(value))
        return value;
    char text[general_chars_capacity];
    const int n = general_chars(value, digits, text);
    double read = value;
    const auto [end, error] = std::from_chars(text, text + n, read);
    return error == std::errc() && end == text + n ? read : value;
}
} // namespace detail

int significant_digits(double x, int precision, char *digits, bool *negative, int *exponent)
{
    precision = std::clamp(precision, 1, 40);
    *negative = std::signbit(x);
    int count = 0;
    if (scaled_significant(x, precision, digits, &count, exponent))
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
