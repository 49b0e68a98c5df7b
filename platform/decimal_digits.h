#pragma once
#include <QChar>
#include <QString>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

// Exact decimal forms of doubles. Rounding here works on the exact binary value of a double
// (0.125 is a true tie, 1.005 is just below one) and never on a printf of it.
namespace platform {

// A decimal number held as digit texts: no rounding happens once a value is in this form.
struct DecimalDigits {
    bool negative = false;
    std::string whole = "0"; // no leading zeros except a lone "0"
    std::string fraction;    // exactly the decimals asked for

    bool is_zero() const;
    // "-12.340" with the given separator; a zero never carries a sign.
    QString text(QChar separator) const;
};

// A finite x with `decimals` (>= 0) decimals, ties away from zero.
DecimalDigits fixed_digits(double x, int decimals);

// d cut to `decimals` decimals, rounding half toward +infinity on its decimal value:
// 1.245 -> 1.25, -1.245 -> -1.24, -1.2451 -> -1.25. Pads with zeros when d has fewer.
DecimalDigits round_half_up(const DecimalDigits &d, int decimals);

// A finite non-zero x to `precision` significant digits, ties away from zero:
// x ~ digits[0].digits[1..] * 10^exponent. Trailing zeros are dropped from digits.
struct SignificantDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
SignificantDigits significant_digits(double x, int precision);
// The same into a buffer of at least max_significant_digits chars, without allocating:
// returns the number of digits.
inline constexpr int max_significant_digits = 40;
int significant_digits(double x, int precision, char *digits, bool *negative, int *exponent);

// The general format of number_format.h (format_significant_dot: `digits` significant
// digits, plain from 1e-5 on) as Latin-1 chars into `out`, at least
// general_chars_capacity of them, without allocating; returns the length.
inline constexpr int general_chars_capacity = 64;
int general_chars(double value, int digits, char *out);

// The parts of general_value.
namespace detail {
// The doubles nearest to 10^-20 to 10^19 (exact from 10^0 on), each at 20 + its exponent.
inline constexpr double powers_of_ten_near[] = {
    1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7,
    1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,  1e6,  1e7,
    1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19};

// e with 10^e <= |x| < 10^(e + 1), for a normal x given by the bits of |x|, as a guess from
// its binary exponent (log10(2) ~ 78913 / 2^18), which is e or one below it, moved up by a
// comparison with the next power of ten where the table holds it: right but where |x|
// lies between a power of ten below 1 and the double nearest to it. The whole part of x
// scaled by it tells a wrong guess.
inline int decimal_exponent(std::uint64_t magnitude_bits)
{
    int e = ((int(magnitude_bits >> 52) - 1023) * 78913) >> 18;
    if (e >= -21 && e <= 18 && magnitude_bits >= std::bit_cast<std::uint64_t>(powers_of_ten_near[e + 21]))
        ++e;
    return e;
}

// general_value where the product made in floating point does not tell the rounding: made
// exactly in integers, or by the text itself.
double general_value_exactly(double value, int digits);
} // namespace detail

// The number the general format's text of `value` to `digits` significant digits reads
// back as (general_chars, then a correctly rounded conversion of the text): the double
// nearest to `value` rounded to those digits, +0 for either zero, `value` itself where it
// is no number or the text reads as none. Values of 1 to 15 digits from about
// 10^(digits - 20) to below 10^digits are worked out without the text. Inline: the
// recomputation asks it of every node it places on a line.
[[gnu::always_inline]] inline double general_value(double value, int digits)
{
    // The decimal the text holds is m / 10^scale with m the value's `digits` significant
    // digits (below 2^53) and 10^scale exact: their quotient, rounded to the nearest double
    // (ties to even), is what a correct conversion of the text gives.
    using detail::powers_of_ten_near;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value) & ~(std::uint64_t(1) << 63);
    const int biased = int(bits >> 52);
    if (digits < 1 || digits > 15 || biased == 0 || biased == 0x7FF)
        return detail::general_value_exactly(value, digits);
    const int scale = digits - 1 - detail::decimal_exponent(bits);
    if (scale < 0 || scale > 19)
        return detail::general_value_exactly(value, digits);
    // y = |value| * 10^scale, rounded once, lies within 2^-4 of the exact product while it
    // stays below 2^50, so that the integer nearest to y is the exact product rounded (half
    // away from zero) wherever y lies less than 7/16 from it. Below 2^51, adding and taking
    // away 2^52 rounds y to an integer.
    const double ten_to_scale = powers_of_ten_near[20 + scale];
    const double y = std::bit_cast<double>(bits) * ten_to_scale;
    if (!(y < 0x1p50))
        return detail::general_value_exactly(value, digits);
    const double m = (y + 0x1p52) - 0x1p52;
    if (!(std::fabs(y - m) < 0.4375 && m > powers_of_ten_near[20 + digits - 1] && m < powers_of_ten_near[20 + digits]))
        return detail::general_value_exactly(value, digits);
    return std::copysign(m / ten_to_scale, value);
}

// True when x * 10^decimals has a fractional part of exactly one half (decimals may be
// negative: 250 is a tie at -2).
bool is_decimal_tie(double x, int decimals);

} // namespace platform
