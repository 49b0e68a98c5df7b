#pragma once
#include "core/recompute/recompute_context.h"

// The values in effect of the existing and design terrain and of the two auxiliary lines:
// the entered values, or the line interpolated over its gaps where its option asks. A
// step of przelicz.
void lines_in_effect(const RecomputeContext &ctx);

// The design terrain of node w taken from its existing terrain, entered and in effect,
// where the option `cb_TerrainProj` asks for it: always, or while both its values are 0
// (`cb_AutoTerrainProjLikeTerrainExist`).
void terrain_proj_from_existing(wezel &w);
