/*
 * Rounds reals to integers in two steps: a value within binary noise of a whole number is moved
 * onto it, then a flag shared by all callers picks ceiling or ties-to-even. The order matters,
 * since ceiling alone would turn 110.00000000000001 into 111. Snapping does not depend on the
 * flag.
 */
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
bool upward_mode = true;
// Binary noise of a scaled value: the error of the value itself and of the product.
constexpr double noise_ulps = 4.0;

// Works from the floor, so negative ties come out even too: 2.5 gives 2, 3.5 gives 4, and -2.5 has
// floor -3, which is odd, and gives -2.
double round_ties_to_even(double y)
{
    const double down = std::floor(y);
    const double fraction = y - down;
    if (fraction < 0.5)
        return down;
    if (fraction > 0.5)
        return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

long double round_ties_to_even(long double y)
{
    const long double down = std::floor(y);
    const long double fraction = y - down;
    if (fraction < 0.5L)
        return down;
    if (fraction > 0.5L)
        return down + 1.0L;
    return std::fmod(down, 2.0L) == 0.0L ? down : down + 1.0L;
}

// The tolerance of binary noise around y: 1e-9, or noise_ulps units in the last place.
double noise_tolerance(double magnitude)
{
    // The gap to the next double grows with the value: near 1e12 it is about 0.00012, so the
    // tolerance there is about 0.0005 instead of 1e-9.
    const double ulp = std::nextafter(magnitude, HUGE_VAL) - magnitude;
    return std::max(1e-9, noise_ulps * ulp);
}
} // namespace

bool euro_rounding() { return upward_mode; }

void set_euro_rounding(bool upward) { upward_mode = upward; }

ScopedEuroRounding::ScopedEuroRounding(bool upward) : previous_(upward_mode) { upward_mode = upward; }

ScopedEuroRounding::~ScopedEuroRounding() { upward_mode = previous_; }

double snap_to_integer(double y)
{
    if (!std::isfinite(y))
        return y;
    const double nearest = std::round(y);
    if (nearest == y) // a whole number already
        return y;
    return std::fabs(y - nearest) <= noise_tolerance(std::fabs(y)) ? nearest : y;
}

long double snap_to_integer(long double y)
{
    if (!std::isfinite(y))
        return y;
    const long double nearest = std::round(y);
    const long double tolerance = noise_tolerance(static_cast<double>(std::fabs(y)));
    return std::fabs(y - nearest) <= tolerance ? nearest : y;
}

long double round_in_mode(long double y)
{
    if (!std::isfinite(y))
        return y;
    const long double snapped = snap_to_integer(y);
    const long double r = upward_mode ? std::ceil(snapped) : round_ties_to_even(snapped);
    // Negative zero compares equal to zero, so the -0 that ceiling gives for -0.3 is replaced by
    // +0.
    return r == 0.0L ? 0.0L : r;
}

double round_in_mode(double y)
{
    if (!std::isfinite(y))
        return y;
    const double snapped = snap_to_integer(y);
    const double r = upward_mode ? std::ceil(snapped) : round_ties_to_even(snapped);
    return r == 0.0 ? 0.0 : r;
}

} // namespace platform
