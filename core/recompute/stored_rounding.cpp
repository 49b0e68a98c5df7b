#include "core/recompute/stored_rounding.h"

#include <algorithm>
#include <cmath>

double stored_rounding(double value, int digits)
{
    const double magnitude = std::abs(value);
    if (!(magnitude > 0.0) || !std::isfinite(magnitude))
        return 0.0;
    return 0.5 * std::pow(10.0, std::floor(std::log10(magnitude)) + 1 - digits);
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
