#pragma once
#include <cstdint>

class RecomputeNameIndex;

// Adjustments of a branch's outlet to the node of the profile it joins, made while the
// flows are summed. a: the joined profile, j: the node of a, b: the branch, o: the
// branch's outlet node. Each runs only under its option and never for the main profile.

// The outlet invert meets the joined pipe at the pipe references of the two profiles
// (both taken as the axis at a tee), less the outlet's object variable 3
// (`cb_CalculateInvertsAccordToMainSection`; not for a manhole outlet when
// `cb_DontCalculateNodeWithManholeObject` is on): the outlet invert of a last node, the
// inlet invert of a first node, both while the two are level. The branch notes the outlet
// (`placed_outlet_id`), whose invert its recomputation then keeps whatever else the branch
// keeps: a branch keeping its depths or slopes takes its depth there and the slope of its
// pipe that reaches the outlet from the invert placed.
void adjust_branch_invert(uint16_t a, uint16_t j, uint16_t b, uint16_t o);

// The outlet takes the joined node's terrain in effect as its entered and effective
// existing and design terrain (`cb_CalculateTerrainAccordToMainSection`), the design
// terrain then filled from the terrain as the branch's recomputation fills it; the joined
// profile is recomputed first when it has not been changed, through the name index
// `names` gives (one for a whole pass over the networks).
void adjust_branch_terrain(uint16_t a, uint16_t j, uint16_t b, uint16_t o,
                           RecomputeNameIndex &names);
