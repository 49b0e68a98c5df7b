/*
 * Passes a number through its text form of limited digits and back, as saving and reading it
 * would.
 */
#include "core/records/stored_number.h"

#include "platform/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <system_error>

double as_stored(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    char text[platform::general_chars_capacity];
    const int n = platform::general_chars(value, digits, text);
    double read = value;
    const auto [end, error] = std::from_chars(text, text + n, read);
    // A partly read text would also leave a number in `read`, so the end is tested as well as the
    // error.
    return error == std::errc() && end == text + n ? read : value;
}
