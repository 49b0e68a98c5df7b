#pragma once
#include "core/recompute/recompute_context.h"

#include <cstddef>

// The values in effect of the existing and design terrain and of the two auxiliary lines:
// the entered values, or the line interpolated over its gaps where its option asks. A
// step of przelicz.
void lines_in_effect(const RecomputeContext &ctx);

// Which lines the options fill over their gaps (else the values in effect are those
// entered).
struct LinesFilled {
    bool existing = false;
    bool design = false;
    bool line1 = false;
    bool line2 = false;
};
LinesFilled lines_filled();

// The values in effect of node i as lines_in_effect leaves them, for the lines the options
// do not fill: where one is filled, the caller knows its line stands as the step last
// filled it.
void lines_in_effect_at(const RecomputeContext &ctx, std::size_t i);

// The design terrain of node w taken from its existing terrain, entered and in effect,
// where the option `cb_TerrainProj` asks for it: always, or while both its values are 0
// (`cb_AutoTerrainProjLikeTerrainExist`).
void terrain_proj_from_existing(wezel &w);
