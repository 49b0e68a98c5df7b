#pragma once
#include "core/recompute/recompute_context.h"

#include <cstddef>
#include <functional>

// Inverts, depths and slopes from the kept value, trench widths, automatic node names and
// materials, node by node. A step of przelicz.
void recompute_nodes(const RecomputeContext &ctx);

// The same from node `first` on, node by node, until a node past `through` stands as it
// stood before (`stands`): the step of a node reads only that node and the one before it
// (the diameter of the last node aside, which the node before it gives), so that past a
// node that came out as it was every node would come out as it was too. The last node
// recomputed. `first` lies within the profile; no automatic names (their numbering counts
// every node before).
std::size_t recompute_nodes_from(const RecomputeContext &ctx, std::size_t first, std::size_t through,
                                 const std::function<bool(std::size_t)> &stands);

// Whether the steps ctx.kol names, run before a pass over every column, can leave other
// values than that pass alone: depths typed with "terrain from depth" (the switch on, depth
// kept) move the terrain, and the names they give to unnamed nodes are read by the steps
// that come before the naming in the pass over every column (the first node's angle).
bool edit_pass_matters(const RecomputeContext &ctx);
