#pragma once
#include <cstdint>

class DXF_Writer;

// The node loop of the profile sheet: for every node of the profile being drawn, the
// object standing at it, then the pipe segment to the next node (profile_pipes.h).
void petla_wezlow(DXF_Writer &w);
// The object standing at node k of the profile being drawn.
void obiekt_wezla(DXF_Writer &w, uint16_t k);
