#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
bool upward_mode = true;
// Binary noise of a scaled value: the error of the value itself and of the product.
constexpr double noise_ulps = 4.0;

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
    const double magnitude = std::fabs(y);
    const double ulp = std::nextafter(magnitude, HUGE_VAL) - magnitude;
    const double tolerance = std::max(1e-9, noise_ulps * ulp);
    return std::fabs(y - nearest) <= tolerance ? nearest : y;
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
