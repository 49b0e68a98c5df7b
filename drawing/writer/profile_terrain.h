#pragma once
#include <cstdint>

class DXF_Writer;

// The terrain lines of the profile sheet and the hatching of the ground.

// Draws teren_roboczy as line class idx_ of the profile being drawn and empties it; the
// caller has checked that the class is drawn for the profile.
void rysuj_teren(DXF_Writer &w, uint8_t idx_);
// Hatches the ground of the profile being drawn from the hatching lists.
void kreskuj_teren(DXF_Writer &w);
// The ditch at node odc_ of the profile being drawn.
void rowek(DXF_Writer &w, uint16_t odc_);
