#pragma once
#include "core/recompute/recompute_context.h"

// Segment lengths, directions and deflection angles from plan coordinates, where the
// edit concerns them; the first node's angle against the profile it joins. A step of
// przelicz.
void lengths_from_coordinates(const RecomputeContext &ctx);
