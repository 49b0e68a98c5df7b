#pragma once
#include "core/recompute/recompute_context.h"
#include "geometry/point2d.h"

#include <span>

// Segment lengths, directions and deflection angles from plan coordinates, where the
// edit concerns them; the first node's angle against the profile it joins. A step of
// przelicz.
void lengths_from_coordinates(const RecomputeContext &ctx);

// The first node's angle alone, as lengths_from_coordinates leaves it, for a profile whose
// coordinates, lengths and angles stand as that step last left them: the profile the first
// node joins may have moved since.
void first_angle_from_coordinates(const RecomputeContext &ctx);

// The segments, directions and angles of a line drawn in plan, as its points `drawn` (one a
// node) give them, the origin and the axes included (a drawing's 0, 0 is a point where a
// line may start): for the nodes of a line just read from a drawing, whose segments at a
// point the node cannot hold (core/records/plan_point.h) the recomputation would otherwise
// leave as they were (plan_points.h).
void measure_drawn_line(std::span<wezel> w, std::span<const Point2D> drawn);
