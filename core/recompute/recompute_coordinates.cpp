#include "core/recompute/recompute_coordinates.h"

#include "core/model/project_state.h"
#include "core/queries/bends.h"
#include "core/queries/plan_points.h"
#include "core/recompute/recompute_memory.h"
#include "core/recompute/recompute_name_index.h"
#include "core/recompute/stored_rounding.h"
#include "core/state/topcje_state.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {
// The point of a node that stands in plan (plan_points.h); asked of no other node.
Point2D plan_point(const wezel &w) { return w.wspl.unchecked(); }

// What the file's rounding of a node's coordinates can move it by, along either axis at
// most.
double plan_rounding(const wezel &w)
{
    const Point2D p = plan_point(w);
    return stored_rounding(p.x, real_digits) + stored_rounding(p.y, real_digits);
}

// The same carried into the direction of a segment, in degrees, from the plan rounding of
// its two ends.
double direction_rounding(const wezel &a, const wezel &b, double ends_rounding)
{
    const Point2D pa = plan_point(a);
    const Point2D pb = plan_point(b);
    const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
    return length > 0.0 ? degrees_per_radian * ends_rounding / length : 0.0;
}

double direction_rounding(const wezel &a, const wezel &b)
{
    return direction_rounding(a, b, plan_rounding(a) + plan_rounding(b));
}

// An angle between two segments comes from its cosine, whose own last bit moves an angle
// near 0 or 180 degrees by up to about its square root.
const double cosine_rounding = degrees_per_radian * std::sqrt(4.0 * std::numeric_limits<double>::epsilon());

// An angle is stored only when it is a number (coordinates that are not would make it NaN).
// Lengths and angles keep what they hold where it agrees with the coordinates within the
// rounding of the file (core/recompute/stored_rounding.h): coordinates of a plan often
// have more digits than the file keeps. Angles are compared round the circle: at a run
// that doubles back, the last digits of the coordinates turn it by -180 or by 180, which
// are one angle, and the one held stays.
void set_angle(double &kat, double value, double carried)
{
    if (!std::isfinite(value))
        return;
    double nearest = value; // the computed angle on the held one's side of the circle
    if (value - kat > 180.0)
        nearest -= 360.0;
    else if (kat - value > 180.0)
        nearest += 360.0;
    double held = kat;
    keep_unless_moved(held, nearest, carried, real_digits);
    if (held != kat)
        kat = value;
}

// The segment from point `a` (of node `start`) to point `b` as they give it; one whose ends
// lie too far apart for a finite length keeps its old values.
void measure_segment(wezel &start, Point2D a, Point2D b, double ends_rounding)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy); // no overflow of the squares of far-off points
    if (!std::isfinite(length))
        return;
    start.dx = dx;
    start.dy = dy;
    keep_unless_moved(start.dlug, length, ends_rounding, real_digits);
    if (start.dx != 0.0)
        start.kierunek = std::atan(start.dy / start.dx) * degrees_per_radian;
    else
        start.kierunek = start.dy >= 0.0 ? 90.0 : -90.0;
}

// A segment not measured in plan (plan_points.h) keeps its old values.
void segment_from(wezel &start, const wezel &end, double ends_rounding)
{
    if (measured_in_plan(start, end))
        measure_segment(start, plan_point(start), plan_point(end), ends_rounding);
}

// Angle of the first node from its own segment's direction, in -180 .. 180.
double own_direction_angle(const wezel &first)
{
    double kat = first.dx < 0.0 ? 180.0 - first.kierunek : -first.kierunek;
    if (kat < -180.0)
        kat += 360.0;
    if (kat > 180.0)
        kat -= 360.0;
    return kat;
}

// The first node's angle: from its own direction, or against the inner node of another
// profile of the same network that bears its name (the last such node wins; none keeps
// the old angle). Only where the nodes it is taken from stand in plan (plan_points.h).
void first_node_angle(const RecomputeContext &ctx)
{
    std::vector<wezel> &w = ctx.profile->wezly;
    if (!first_angle_in_plan(w))
        return;
    if (w[0].wez.isEmpty() || odcinki.size() == 1) {
        set_angle(w[0].kat, own_direction_angle(w[0]), direction_rounding(w[0], w[1]));
        return;
    }
    const QChar type = ctx.profile->networktype;
    const std::optional<node_place> match = ctx.names ? ctx.names->last_inner_match(w[0].wez, ctx.tab, type)
                                                      : last_inner_match_in_project(w[0].wez, ctx.tab, type);
    if (!match)
        return;
    const std::vector<wezel> &other = odcinki[match->profile].wezly;
    const wezel &joint = other[match->node];
    const wezel &after = other[match->node + 1u];
    if (!first_angle_in_plan(w, &joint, &after))
        return;
    set_angle(w[0].kat, kat_skalarny(plan_point(w[1]), plan_point(joint), plan_point(after), -1),
              direction_rounding(w[1], joint) + direction_rounding(joint, after) + cosine_rounding);
}
// What the step left at each node of the profile when it last went over it
// (`RecomputeMemory::coordinates`): every edit recomputes its profile over every column;
// where a node and its neighbours kept their coordinates and the node the values the step
// left, the step would leave them as they are again, and its roots and arc functions are
// skipped. What the step reads is compared by value, so the record cannot be stale: a value
// changed since (an edit, an undo, a node written behind its back) only means that node is
// worked out.
CoordinatesLeft left_at(const wezel &w) { return {w.wspl, w.dlug, w.dx, w.dy, w.kierunek, w.kat}; }

bool same_place(const CoordinatesLeft &left, const wezel &w) { return left.at == w.wspl; }

bool same_segment(const CoordinatesLeft &left, const wezel &w)
{
    return same_place(left, w) && left.dlug == w.dlug && left.dx == w.dx && left.dy == w.dy && left.kierunek == w.kierunek;
}
} // namespace

namespace {
bool from_coordinates(const RecomputeContext &ctx)
{
    return ctx.profile->wezly.size() >= 2 && ctx.kept.kept_distance == 0 && topcje.CalcLengthAngleFromCoords &&
           ctx.triggered({LogicalColumn::wsplx, LogicalColumn::wsply});
}
} // namespace

void first_angle_from_coordinates(const RecomputeContext &ctx)
{
    if (from_coordinates(ctx))
        first_node_angle(ctx);
}

void lengths_from_coordinates(const RecomputeContext &ctx)
{
    std::vector<wezel> &w = ctx.profile->wezly;
    if (!from_coordinates(ctx))
        return;
    std::vector<CoordinatesLeft> *const kept = ctx.memory ? &ctx.memory->coordinates : nullptr;
    const std::size_t known = kept ? std::min(kept->size(), w.size()) : 0;
    const auto left = [kept](std::size_t i) -> const CoordinatesLeft & { return (*kept)[i]; };
    // Node i is where the step found it last time; the segment from it, or the angle at it,
    // stands as the step left it, with its ends or its neighbours where they were.
    const auto placed = [&](std::size_t i) { return i < known && same_place(left(i), w[i]); };
    const auto segment_stands = [&](std::size_t i) { return placed(i + 1) && same_segment(left(i), w[i]); };
    const auto angle_stands = [&](std::size_t i) {
        return placed(i - 1) && placed(i + 1) && same_place(left(i), w[i]) && left(i).kat == w[i].kat;
    };
    // Each node's plan rounding once, where it is asked: both its segments and the angles
    // at three nodes ask for it.
    constexpr double unknown = -1.0;
    std::vector<double> rounding(w.size(), unknown);
    const auto rounding_at = [&](std::size_t i) {
        if (rounding[i] == unknown)
            rounding[i] = plan_rounding(w[i]);
        return rounding[i];
    };
    for (std::size_t i = 1; i < w.size(); ++i)
        if (measured_in_plan(w[i - 1], w[i]) && !segment_stands(i - 1))
            segment_from(w[i - 1], w[i], rounding_at(i - 1) + rounding_at(i));
    first_node_angle(ctx);
    for (std::size_t i = 1; i + 1 < w.size(); ++i)
        if (inner_angle_in_plan(w, i) && !angle_stands(i))
            set_angle(w[i].kat, kat_skalarny(plan_point(w[i - 1]), plan_point(w[i]), plan_point(w[i + 1]), 1),
                      direction_rounding(w[i - 1], w[i], rounding_at(i - 1) + rounding_at(i)) +
                          direction_rounding(w[i], w[i + 1], rounding_at(i) + rounding_at(i + 1)) + cosine_rounding);
    if (kept) {
        kept->resize(w.size());
        for (std::size_t i = 0; i < w.size(); ++i)
            (*kept)[i] = left_at(w[i]);
    }
}

void measure_drawn_line(std::span<wezel> w, std::span<const Point2D> drawn)
{
    const std::size_t n = std::min(w.size(), drawn.size());
    const auto apart = [&](std::size_t i) {
        const Point2D a = drawn[i];
        const Point2D b = drawn[i + 1];
        return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) &&
               (a.x != b.x || a.y != b.y);
    };
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (apart(i))
            measure_segment(w[i], drawn[i], drawn[i + 1], 0.0);
    if (n >= 2 && apart(0))
        set_angle(w[0].kat, own_direction_angle(w[0]), 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (apart(i))
            set_angle(w[i].kat, kat_skalarny(drawn[i - 1], drawn[i], drawn[i + 1], 1), 0.0);
}
