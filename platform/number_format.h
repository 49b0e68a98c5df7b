#pragma once
#include <QString>

// Number texts as the program writes them. Every conversion of a number to text goes
// through here; never printf directly. Texts use the system decimal separator
// (platform::decimal_separator()) unless the name says "dot". Conversions are exact on
// the binary value of the double; a result whose digits are all zero has no minus sign.
// Non-finite values give "NAN", "INF" and "-INF".
namespace platform {

// Fixed notation with the given decimals, rounding half away from zero at the last
// shown digit ("%.2f" style): 0.125 -> "0.13", 2.5 -> "3" with 0 decimals.
// format_fixed(1.005, 2) is "1.00" because the double is just below 1.005.
QString format_fixed(double value, int decimals);
// The same with "." whatever the system separator (DXF, EPANET, SWMM).
QString format_fixed_dot(double value, int decimals);
// The runtime's "%f": fixed notation with two decimals.
QString format_f(double value);
// The runtime's general format: up to 15 significant digits, no trailing zeros,
// exponent form below 1e-5 or from 1e15 on ("%g" with 15 digits): 0.00001 -> "0.00001",
// 0.000001 -> "1E-6", 1e15 -> "1E15", 1.5e20 -> "1.5E20", 0.1 + 0.2 -> "0.3".
QString format_general(double value);
QString format_general_dot(double value);
// General format with the given number of significant digits (1 to 40): fixed notation
// while the value is at least 1e-5 and has at most that many digits before the point.
QString format_significant(double value, int digits);
QString format_significant_dot(double value, int digits);
// The drawing file's numbers: the general format with "." and 15 significant digits, but
// the exponent form already below 1e-4 ("%.15g"): 0.0001 -> "0.0001", 0.000015 ->
// "1.5E-5", 1.5e15 -> "1.5E15". The same under any locale.
QString format_drawing_number(double value);
// "%.10g" with the system separator (value pairs in project files).
QString format_g10(double value);
// Zero-padded integer ("%.3d": 7 -> "007", -7 -> "-007"); digits is capped at 40.
QString format_padded(long long value, int digits);

// Converts a number text written with the system separator (or with "." when it is the
// system separator). Leading and trailing blanks are allowed. Returns false for anything
// else; *out is then untouched.
bool parse_number(const QString &text, double *out);
bool parse_int(const QString &text, long long *out);

} // namespace platform
