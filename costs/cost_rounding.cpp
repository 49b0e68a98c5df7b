/*
 * Rounds amounts and narrows them to 32-bit integers as two separate steps: the narrowing
 * functions truncate, so a caller rounds first and then tests the optional.
 */
#include "costs/cost_rounding.h"

#include "platform/rounding.h"

#include <cmath>
#include <limits>

long double Round(long double x) { return platform::round_in_mode(x); }

long double R2(long double x) { return Round(x * 100.0L) / 100.0L; }

std::optional<int32_t> to_int32(long double x)
{
    // NaN compares false with both limits and would reach the cast, hence the isfinite test.
    if (!std::isfinite(x) || x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(x);
}

std::optional<uint32_t> to_uint32(long double x)
{
    if (!std::isfinite(x) || x < 0.0L || x > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(x);
}

double round_half_even(double x)
{
    // The floating-point environment is never changed, so nearbyint rounds a tie to even.
    return std::nearbyint(platform::snap_to_integer(x));
}
