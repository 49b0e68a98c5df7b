/*
 * Settles which values of the existing terrain, the design terrain and the two auxiliary lines are
 * in effect: those entered, or a line interpolated over them. One description per line, built on
 * pointers to members, lets the same helpers serve all four. The options are read in one place, so
 * the pass over the whole profile and the update of a single node agree on which lines are filled.
 */
#include "core/recompute/recompute_lines.h"

#include "core/model/project_state.h"
#include "core/recompute/interpolation.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/topcje_state.h"

namespace {
// Ties a line's grid column and interpolation mode to the two members of a node it concerns; the
// four must belong to the same line, as the interpolation goes by the first two and the copy by
// the last two.
struct LineQuantity {
    LogicalColumn column;
    uint8_t mode;
    dwie_wart wezel::*entered;
    dwie_wart wezel::*effective;
};

void copy_entered(odcinek &profile, const LineQuantity &q)
{
    for (wezel &w : profile.wezly)
        w.*q.effective = w.*q.entered;
}

// Terrain: nothing unless triggered; copied when neither filling option is on.
void terrain_in_effect(const RecomputeContext &ctx, const LineQuantity &q, bool triggered, bool fill)
{
    if (!triggered)
        return;
    if (fill)
        interpolate_whole_line(ctx.tab, q.mode, pozycje_kolumn[q.column]);
    else
        copy_entered(*ctx.profile, q);
}

// Auxiliary line: interpolated when its option is on and triggered, else always copied.
void auxiliary_in_effect(const RecomputeContext &ctx, const LineQuantity &q, bool triggered, bool fill)
{
    if (fill && triggered)
        interpolate_whole_line(ctx.tab, q.mode, pozycje_kolumn[q.column]);
    else
        copy_entered(*ctx.profile, q);
}
} // namespace

void lines_in_effect(const RecomputeContext &ctx)
{
    using L = LogicalColumn;
    const LineQuantity existing{L::ter, line_mode::existing_terrain, &wezel::ter, &wezel::ter_ef};
    const LineQuantity design{L::terp, line_mode::design_terrain, &wezel::terp, &wezel::terp_ef};
    const LineQuantity line1{L::lin, line_mode::line_1, &wezel::lin, &wezel::lin_ef};
    const LineQuantity line2{L::lin2, line_mode::line_2, &wezel::lin2, &wezel::lin2_ef};

    const LinesFilled filled = lines_filled();
    terrain_in_effect(ctx, existing, ctx.triggered({L::ter, L::dlug, L::odl}), filled.existing);
    // An edit of `ter` counts here too, as terrain_proj_from_existing can turn it into new design
    // values.
    terrain_in_effect(ctx, design, ctx.triggered({L::ter, L::terp, L::dlug, L::odl}), filled.design);
    auxiliary_in_effect(ctx, line1, ctx.triggered({L::lin, L::dlug, L::odl}), filled.line1);
    auxiliary_in_effect(ctx, line2, ctx.triggered({L::lin2, L::dlug, L::odl}), filled.line2);
}

LinesFilled lines_filled()
{
    // The values stand in the field order of LinesFilled. For the terrains, interpolation or
    // extrapolation alone is enough to count as filled.
    return {topcje.cb_InterpolationGroundExists || topcje.cb_ExtrapolationGroundExists,
            topcje.cb_InterpolationGroundProj || topcje.cb_ExtrapolationGroundProj, topcje.cb_InterpolationLine1,
            topcje.cb_InterpolationLine2};
}

// Does not ask what was edited, and does not check `i`, which must be below the node count.
void lines_in_effect_at(const RecomputeContext &ctx, std::size_t i)
{
    const LinesFilled filled = lines_filled();
    wezel &w = ctx.profile->wezly[i];
    if (!filled.existing)
        w.ter_ef = w.ter;
    if (!filled.design)
        w.terp_ef = w.terp;
    if (!filled.line1)
        w.lin_ef = w.lin;
    if (!filled.line2)
        w.lin2_ef = w.lin2;
}

void terrain_proj_from_existing(wezel &w)
{
    if (!topcje.cb_TerrainProj)
        return;
    const int mode = topcje.cb_AutoTerrainProjLikeTerrainExist;
    // Mode 0 fills only a design terrain that is exactly 0 on both sides: 0 and 0.5 stay as
    // entered, while mode 1 overwrites them.
    if (mode == 1 || (mode == 0 && w.terp.s1 == 0.0 && w.terp.s2 == 0.0)) {
        w.terp = w.ter;
        w.terp_ef = w.ter;
    }
}
