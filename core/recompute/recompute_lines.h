#pragma once
#include "core/recompute/recompute_context.h"

// The values in effect of the existing and design terrain and of the two auxiliary lines:
// the entered values, or the line interpolated over its gaps where its option asks. A
// step of przelicz.
void lines_in_effect(const RecomputeContext &ctx);
