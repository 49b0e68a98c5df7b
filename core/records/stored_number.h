#pragma once
#include "core/records/dwie_wart.h"
#include "platform/decimal_digits.h"

// What the project file keeps of a number. It writes value pairs (terrain, inverts, depths,
// widths) and slopes to `pair_digits` significant digits and the other real numbers
// (lengths, chainages, angles, coordinates) to `real_digits`.
//
// A value worked out from a stored one and rounded (a default ditch bottom to centimetres,
// an inlet invert in a manhole's list) is worked out from what the file will give back,
// `as_stored(value)`: rounded from the value in memory it may fall on the other side of a
// half-way point than from the value read back (108.17500000000001 gives 107.68, the file's
// 108.175 reads as 108.17499999999999716 and gives 107.67), and the project opened would
// not be the project saved.

inline constexpr int pair_digits = 10; // value pairs and slopes
inline constexpr int real_digits = 15; // the other real numbers

// `value` as the file gives it back, kept to `digits` significant digits; a value that is
// no number as it is. A value the recomputation copies into a field the file keeps, and
// which others are worked out from, is put there so: the values worked out from it are then
// those that the next opening works out from the file.
[[gnu::always_inline]] inline double as_stored(double value, int digits = pair_digits)
{
    return platform::general_value(value, digits);
}
inline dwie_wart as_stored(const dwie_wart &pair) { return {as_stored(pair.s1), as_stored(pair.s2)}; }
