#pragma once
#include "bench/project_generator.h"

// Gives every "sump" node of the project a manhole entry named after the node (one entry
// per name, so nodes shared by joined profiles share it): a 1 m manhole with 80 mm walls
// whose bottom is the lowest invert of its first node, ready to be counted once.
// Call after the recomputation, which places the inverts.
void add_manholes_for_sumps();
