#pragma once
#include <QChar>
#include <QString>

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

// True when x * 10^decimals has a fractional part of exactly one half (decimals may be
// negative: 250 is a tie at -2).
bool is_decimal_tie(double x, int decimals);

} // namespace platform
