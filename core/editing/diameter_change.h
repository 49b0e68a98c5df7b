#pragma once
#include "core/model/wezel.h"

#include <cstdint>

// A new diameter pair (mm) for node n of profile tab, as the diameter cell and the copy to a
// neighbour store it: the node's pipe-system indices are derived anew, and every node side
// whose pipe changes with it (the outlet of node n, the inlet of the node after it, the
// first node's inlet, the last node's outlet) keeps its pipe ordinate and its depth at the
// profile's pipe reference (bottom, axis or top): the invert and the invert depth move by
// the change of the offset between the invert and that reference. So a value entered at
// the pipe's axis or top (and a depth entered to it, while depths are measured to the
// reference) stays as entered and the pipe moves.
void store_diameter(uint16_t tab, uint16_t n, const dwie_wart &fi_new);
