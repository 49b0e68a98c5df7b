#pragma once
#include <cstdint>

class DXF_Writer;

// The pipe segment from node k to node k + 1 of the profile being drawn, with its bends,
// bedding, surround, axis, steps and drops.
void rura_odcinka(DXF_Writer &w, uint16_t k);
