#pragma once
#include "core/model/wezel.h"

#include <cstddef>
#include <vector>

// What the program works out from the numbers a project holds is brought within the rule of
// the project file (value_pair_codec.h: a value beyond it becomes the nearest one within,
// one that is no number 0). The file takes every number up to 1e100; the sums and products
// worked out from such numbers (a chainage summed from plan places 1e100 apart, an invert
// from a length times a slope) go beyond it, and a file saved with them opened otherwise
// than saved. The values so held are worked out alike at every opening, so that the
// project saves and opens again as it stands.

// The node's numbers the file stores that the recomputation works out from others (the
// terrains, the invert, the depth and the trench width, the length, the chainage and the
// slope), held within the rule. The plan places, the diameters, the lines, the radii and
// the flows are entered; the angle is worked out within a turn.
void hold_within_file(wezel &w);
// The same for nodes first .. last of `nodes` (clipped to the nodes there are).
void hold_within_file(std::vector<wezel> &nodes, std::size_t first, std::size_t last);
