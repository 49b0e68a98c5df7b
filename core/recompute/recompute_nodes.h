#pragma once
#include "core/recompute/recompute_context.h"

// Inverts, depths and slopes from the kept value, trench widths, automatic node names and
// materials, node by node. A step of przelicz.
void recompute_nodes(const RecomputeContext &ctx);
