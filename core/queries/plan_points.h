#pragma once
#include "core/model/wezel.h"

#include <cmath>
#include <cstddef>
#include <vector>

// Where lengths and angles may come from plan coordinates. A node's coordinates, when
// never entered, are 0 and 0: such a node (or one whose coordinates are no numbers) has no
// plan point, and whatever joins it keeps the lengths and angles typed in. A branch typed
// without coordinates and joined by name to a surveyed main keeps its typed lengths, though
// its last node takes the survey point of the main's node.

// Inline: the recomputation asks these of every node and segment.

// Whether the node stands somewhere in plan: both coordinates numbers, not both 0.
inline bool has_plan_point(const wezel &w)
{
    return std::isfinite(w.wsplx) && std::isfinite(w.wsply) && (w.wsplx != 0.0 || w.wsply != 0.0);
}

// Whether the segment from `start` to `end` is measured in plan: both ends have a plan
// point and lie apart. Its length and direction come from the coordinates only then.
inline bool measured_in_plan(const wezel &start, const wezel &end)
{
    return has_plan_point(start) && has_plan_point(end) && (start.wsplx != end.wsplx || start.wsply != end.wsply);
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
