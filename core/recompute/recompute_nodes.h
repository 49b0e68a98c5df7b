#pragma once
#include "core/recompute/recompute_context.h"

// Inverts, depths and slopes from the kept value, trench widths, automatic node names and
// materials, node by node. A step of przelicz.
void recompute_nodes(const RecomputeContext &ctx);

// Whether the steps ctx.kol names, run before a pass over every column, can leave other
// values than that pass alone: depths typed with "terrain from depth" (the switch on, depth
// kept) move the terrain, and the names they give to unnamed nodes are read by the steps
// that come before the naming in the pass over every column (the first node's angle).
bool edit_pass_matters(const RecomputeContext &ctx);
