#include "core/queries/deflection.h"

#include "core/model/project_state.h"
#include "core/queries/kept_choices.h"
#include "core/queries/plan_points.h"
#include "core/state/topcje_state.h"
#include "geometry/angles.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
constexpr int most_decimals = 6;
// Plan coordinates are surveyed to the centimetre or finer: whole metres typed by hand are
// not taken as known to a metre only.
constexpr int least_decimals = 2;

// The number of decimals a coordinate carries: the fewest after which it is a whole number
// of units, binary noise aside.
int decimals_of(double v)
{
    for (int d = 0; d < most_decimals; ++d) {
        const double units = platform::snap_to_integer(v * powers_of_ten[d]);
        if (units == std::floor(units))
            return d;
    }
    return most_decimals;
}

// The distance in plan of two nodes that stand in plan (plan_points.h).
double distance(const wezel &a, const wezel &b)
{
    const Point2D pa = *a.wspl.point();
    const Point2D pb = *b.wspl.point();
    return std::hypot(pb.x - pa.x, pb.y - pa.y);
}

// Whether the recomputation takes node i's angle from the plan coordinates of it and its
// neighbours (plan_points.h), both its segments of some length.
bool angle_from_coordinates(bool from_coordinates, const KeptChoices &kept, const std::vector<wezel> &w, std::size_t i)
{
    if (!from_coordinates || kept.kept_distance != 0 || !inner_angle_in_plan(w, i))
        return false;
    return distance(w[i - 1], w[i]) > 0.0 && distance(w[i], w[i + 1]) > 0.0;
}

// The largest deflection (degrees) that the rounding of the three points' coordinates can
// make of a straight run.
double unresolved_deflection(const std::vector<wezel> &w, std::size_t i)
{
    int decimals = least_decimals;
    for (std::size_t j = i - 1; j <= i + 1; ++j) {
        const Point2D p = *w[j].wspl.point();
        decimals = std::max({decimals, decimals_of(p.x), decimals_of(p.y)});
    }
    const double half_unit = 0.5 / powers_of_ten[decimals];
    const double shift = 2.0 * std::sqrt(2.0) * half_unit; // of one end against the other, across
    return (shift / distance(w[i - 1], w[i]) + shift / distance(w[i], w[i + 1])) * degrees_per_radian;
}

} // namespace

double shown_deflection(uint16_t tab, uint16_t i, const std::vector<odcinek> &profiles, uint16_t active,
                        const Form1State &panel, const TopcjeState &options)
{
    if (tab >= profiles.size())
        return 0.0;
    const std::vector<wezel> &w = profiles[tab].wezly;
    if (i == 0 || std::size_t(i) + 1 >= w.size())
        return 0.0;
    const double kat = w[i].kat;
    if (kat == 0.0 ||
        !angle_from_coordinates(options.CalcLengthAngleFromCoords, kept_choices(tab, profiles, active, panel), w, i))
        return kat;
    const double unresolved = unresolved_deflection(w, i);
    if (!(std::abs(kat) > unresolved))
        return 0.0;
    // Whole steps of 10^e degrees; a step below one is divided out, so that the result is
    // the double nearest to its decimal value.
    const double e = std::ceil(std::log10(unresolved));
    if (e <= 0.0) {
        const double per_degree = std::pow(10.0, -e);
        return std::round(platform::snap_to_integer(kat * per_degree)) / per_degree;
    }
    const double step = std::pow(10.0, e);
    return std::round(platform::snap_to_integer(kat / step)) * step;
}
