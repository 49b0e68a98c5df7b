#pragma once
#include "core/recompute/recompute_context.h"

// Segment lengths, directions and deflection angles from plan coordinates, where the
// edit concerns them; the first node's angle against the profile it joins. A step of
// przelicz.
void lengths_from_coordinates(const RecomputeContext &ctx);

// The first node's angle alone, as lengths_from_coordinates leaves it, for a profile whose
// coordinates, lengths and angles stand as that step last left them: the profile the first
// node joins may have moved since.
void first_angle_from_coordinates(const RecomputeContext &ctx);

// The segments, directions and angles of a line drawn in plan, as its points give them,
// the origin included (a drawing's 0, 0 is a point where a line may start): for the nodes
// of a line just read from a drawing, whose segments at 0, 0 the recomputation would
// otherwise leave as they were (plan_points.h).
void measure_drawn_line(std::vector<wezel> &w);
