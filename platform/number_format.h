#pragma once
#include <QString>

// Number texts as the program writes them. Every conversion of a number to text goes
// through here; never printf directly. Texts use the system decimal separator
// (platform::decimal_separator()) unless the name says "dot".
namespace platform {

// Fixed notation with the given decimals, rounding half away from zero at the last
// shown digit ("%.2f" style). format_fixed(1.005, 2) depends on the binary value.
QString format_fixed(double value, int decimals);
// The same with "." whatever the system separator (DXF, EPANET, SWMM).
QString format_fixed_dot(double value, int decimals);
// The runtime's general format: up to 15 significant digits, no trailing zeros,
// exponent form below 1e-5 or from 1e15 on ("%g" with 15 digits).
QString format_general(double value);
QString format_general_dot(double value);
// "%.10g" with the system separator (value pairs in project files).
QString format_g10(double value);
// Zero-padded integer ("%.3d": 7 -> "007").
QString format_padded(long long value, int digits);

// Converts a number text written with the system separator (or with "." when it is the
// system separator). Leading and trailing blanks are allowed. Returns false for anything
// else; *out is then untouched.
bool parse_number(const QString &text, double *out);
bool parse_int(const QString &text, long long *out);

} // namespace platform
