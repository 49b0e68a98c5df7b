#pragma once
#include "core/model/wezel.h"

#include <cstddef>
#include <vector>

// Where lengths and angles may come from plan coordinates. A node's coordinates, when
// never entered, are 0 and 0: such a node (or one whose coordinates are no numbers) has no
// plan point, and whatever joins it keeps the lengths and angles typed in. A branch typed
// without coordinates and joined by name to a surveyed main keeps its typed lengths, though
// its last node takes the survey point of the main's node.

// Whether the node stands somewhere in plan: both coordinates numbers, not both 0.
bool has_plan_point(const wezel &w);

// Whether the segment from `start` to `end` is measured in plan: both ends have a plan
// point and lie apart. Its length and direction come from the coordinates only then.
bool measured_in_plan(const wezel &start, const wezel &end);

// Whether the angle at inner node i (0 < i < size - 1) comes from the coordinates: the
// segment from it measured in plan, and the node before it with a plan point.
bool inner_angle_in_plan(const std::vector<wezel> &w, std::size_t i);

// Whether the first node's angle comes from the coordinates: its segment measured in plan
// and, where it is taken against a node of another profile (`joint`, with the node after
// it `after`), both of those with a plan point. Without a joint the angle is the first
// segment's own direction.
bool first_angle_in_plan(const std::vector<wezel> &w, const wezel *joint = nullptr, const wezel *after = nullptr);
