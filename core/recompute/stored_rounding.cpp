#include "core/recompute/stored_rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

// The powers of ten from 1e-60 to 1e30: the decade of a value is looked up among them, as
// a recomputation asks for it several times a node.
constexpr int lowest_power = -60;
constexpr int power_count = 91;

const std::array<double, power_count> &powers_of_ten()
{
    static const std::array<double, power_count> powers = [] {
        std::array<double, power_count> p{};
        for (int i = 0; i < power_count; ++i)
            p[std::size_t(i)] = std::pow(10.0, i + lowest_power);
        return p;
    }();
    return powers;
}

} // namespace

double stored_rounding(double value, int digits)
{
    const double magnitude = std::abs(value);
    if (!(magnitude > 0.0) || !std::isfinite(magnitude))
        return 0.0;
    const std::array<double, power_count> &powers = powers_of_ten();
    // The first power above the value; the unit of the last kept digit lies `digits` powers
    // below it.
    const auto first_above = std::upper_bound(powers.begin(), powers.end(), magnitude);
    const int unit = int(first_above - powers.begin()) - digits;
    if (first_above == powers.begin() || first_above == powers.end() || unit < 0)
        return 0.5 * std::pow(10.0, std::floor(std::log10(magnitude)) + 1 - digits);
    return 0.5 * powers[std::size_t(unit)];
}

void keep_unless_moved(double &held, double computed, double carried, int digits)
{
    const double own = stored_rounding(std::max(std::abs(held), std::abs(computed)), digits);
    if (!(std::abs(computed - held) <= 2.0 * carried + own))
        held = computed;
}

void keep_difference(dwie_wart &held, const dwie_wart &a, const dwie_wart &b)
{
    keep_unless_moved(held.s1, a.s1 - b.s1, stored_rounding(a.s1) + stored_rounding(b.s1));
    keep_unless_moved(held.s2, a.s2 - b.s2, stored_rounding(a.s2) + stored_rounding(b.s2));
}

void keep_sum(dwie_wart &held, const dwie_wart &a, const dwie_wart &b)
{
    keep_unless_moved(held.s1, a.s1 + b.s1, stored_rounding(a.s1) + stored_rounding(b.s1));
    keep_unless_moved(held.s2, a.s2 + b.s2, stored_rounding(a.s2) + stored_rounding(b.s2));
}

void keep_copy(dwie_wart &held, const dwie_wart &a)
{
    keep_unless_moved(held.s1, a.s1, stored_rounding(a.s1));
    keep_unless_moved(held.s2, a.s2, stored_rounding(a.s2));
}
