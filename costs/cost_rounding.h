#pragma once
#include <cstdint>
#include <optional>

// The roundings of the cost computation on 80-bit extended amounts in hundredths, through
// the program's rounding mode (platform/rounding.h): upward while `euro_rounding` is on, to
// nearest with ties to even while it is off.

// x rounded to an integer.
long double Round(long double x);
// x rounded to the nearest integer, a tie to the even one, whatever the program's mode
// (the bill of materials' whole millimetres and hundredths).
double round_half_even(double x);
// x rounded to two decimals of its unit: Round(x × 100) / 100; on an amount in hundredths,
// to a hundredth of a hundredth.
long double R2(long double x);

// A whole amount as a signed or unsigned 32-bit field; nullopt when it is not finite or
// does not fit.
std::optional<int32_t> to_int32(long double x);
std::optional<uint32_t> to_uint32(long double x);
