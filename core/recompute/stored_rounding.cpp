#include "core/recompute/stored_rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The index of the first power above `magnitude` (a positive finite number), power_count
// when none is: the binary exponent tells the decade but for one step either way, which
// the table settles.
int first_power_above(double magnitude)
{
    const std::array<double, power_count> &powers = powers_of_ten();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int exponent = int((bits >> 52) & 0x7ff) - 1023; // 2^exponent <= magnitude, for a normal number
    // floor(exponent * log10(2)) in whole numbers (78913 / 2^18 lies just below log10(2)).
    int i = std::clamp(((exponent * 78913) >> 18) + 1 - lowest_power, 0, power_count);
    while (i < power_count && powers[std::size_t(i)] <= magnitude)
        ++i;
    while (i > 0 && powers[std::size_t(i - 1)] > magnitude)
        --i;
    return i;
}

} // namespace

double stored_rounding(double value, int digits)
{
    const std::array<double, power_count> &powers = powers_of_ten();
    const double magnitude = std::abs(value);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // A normal number, the usual case, asked for several times a node: the guess of
    // first_power_above is the power above the decade or the one below it, one step up
    // mostly settles it, which the powers either side tell.
    if (const int biased = int(bits >> 52); biased != 0 && biased != 0x7ff) {
        int i = (((biased - 1023) * 78913) >> 18) + 1 - lowest_power;
        if (i >= 1 && i + 1 < power_count) {
            i += powers[std::size_t(i)] <= magnitude ? 1 : 0;
            if (powers[std::size_t(i - 1)] <= magnitude && magnitude < powers[std::size_t(i)] && i >= digits)
                return 0.5 * powers[std::size_t(i - digits)];
        }
    }
    if (!(magnitude > 0.0) || !std::isfinite(magnitude))
        return 0.0;
    // The first power above the value; the unit of the last kept digit lies `digits` powers
    // below it.
    const int first_above = first_power_above(magnitude);
    const int unit = first_above - digits;
    if (first_above == 0 || first_above == power_count || unit < 0)
        return 0.5 * std::pow(10.0, std::floor(std::log10(magnitude)) + 1 - digits);
    return 0.5 * powers[std::size_t(unit)];
}

bool kept_on_own_rounding(double held, double computed, int digits)
{
    // Half a unit in the last digit of a value m of the decade [10^d, 10^(d+1)) is
    // 0.5 * 10^(d + 1 - digits), more than 0.5 * m * 10^-digits; a margin far above the
    // error of either figure keeps the bound below the rounding stored_rounding gives.
    double half_unit = 0.0;
    if (digits == pair_digits)
        half_unit = 0.5e-10;
    else if (digits == real_digits)
        half_unit = 0.5e-15;
    else
        return false;
    const double moved = std::abs(computed - held);
    const double larger = std::max(std::abs(held), std::abs(computed));
    // Not for values near the smallest numbers, whose decades lose their digits.
    return std::isfinite(moved) && larger > 1e-200 && moved <= larger * half_unit * (1.0 - 1e-9);
}

void keep_unless_moved(double &held, double computed, double carried, int digits)
{
    if (held == computed) // kept either way; the common case of a settled project
        return;
    // What the stored values carry only widens what the field's own rounding allows.
    if (carried >= 0.0 && kept_on_own_rounding(held, computed, digits))
        return;
    keep_within_rounding(held, computed, carried, digits);
}

void keep_within_rounding(double &held, double computed, double carried, int digits)
{
    const double own = stored_rounding(std::max(std::abs(held), std::abs(computed)), digits);
    if (!(std::abs(computed - held) <= 2.0 * carried + own))
        held = computed;
}

namespace {

// The rule for a value computed from the stored values a and b, whose rounding is worked
// out only where the computed value differs from the one held.
void keep_from(double &held, double computed, double a, double b)
{
    keep_unless_moved(held, computed, [a, b] { return stored_rounding(a) + stored_rounding(b); });
}

} // namespace

void keep_difference(dwie_wart &held, const dwie_wart &a, const dwie_wart &b)
{
    keep_from(held.s1, a.s1 - b.s1, a.s1, b.s1);
    keep_from(held.s2, a.s2 - b.s2, a.s2, b.s2);
}

void keep_sum(dwie_wart &held, const dwie_wart &a, const dwie_wart &b)
{
    keep_from(held.s1, a.s1 + b.s1, a.s1, b.s1);
    keep_from(held.s2, a.s2 + b.s2, a.s2, b.s2);
}

void keep_copy(dwie_wart &held, const dwie_wart &a)
{
    keep_from(held.s1, a.s1, a.s1, 0.0);
    keep_from(held.s2, a.s2, a.s2, 0.0);
}
