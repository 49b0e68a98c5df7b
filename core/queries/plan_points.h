#pragma once
#include "core/columns/column_ids.h"
#include "core/model/wezel.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

// Where lengths and angles may come from plan coordinates. A node whose point in plan is not
// whole (core/records/plan_point.h: a coordinate or both never given) has no plan point,
// and whatever joins it keeps the lengths and angles typed in. A branch typed without
// coordinates and joined by name to a surveyed main keeps its typed lengths, though its
// last node takes the survey point of the main's node.

// Inline: the recomputation asks these of every node and segment.

// Whether the node stands somewhere in plan: both its coordinates given.
inline bool has_plan_point(const wezel &w) { return w.wspl.whole(); }

// Whether the segment from `start` to `end` is measured in plan: both ends have a plan
// point and lie apart. Its length and direction come from the coordinates only then.
inline bool measured_in_plan(const wezel &start, const wezel &end)
{
    return has_plan_point(start) && has_plan_point(end) && start.wspl != end.wspl;
}

// Whether the angle at inner node i (0 < i < size - 1) comes from the coordinates: the
// segment from it measured in plan, and the node before it with a plan point.
inline bool inner_angle_in_plan(const std::vector<wezel> &w, std::size_t i)
{
    return i > 0 && i + 1 < w.size() && has_plan_point(w[i - 1]) && measured_in_plan(w[i], w[i + 1]);
}

// Whether the first node's angle comes from the coordinates: its segment measured in plan
// and, where it is taken against a node of another profile (`joint`, with the node after
// it `after`), both of those with a plan point. Without a joint the angle is the first
// segment's own direction.
bool first_angle_in_plan(const std::vector<wezel> &w, const wezel *joint = nullptr, const wezel *after = nullptr);

// The coordinate of a node-table column: X of `wsplx`, Y of `wsply`, none of the others.
inline std::optional<PlanAxis> plan_axis(LogicalColumn l)
{
    if (l == LogicalColumn::wsplx)
        return PlanAxis::x;
    if (l == LogicalColumn::wsply)
        return PlanAxis::y;
    return std::nullopt;
}

// What a node given one coordinate alone is told (the status bar, the hint of its cells):
// it takes its point in plan once the other coordinate, named by its column's caption, is
// typed too.
QString half_plan_point_hint(const PlanPoint &p);
