#include "core/recompute/flow_join_adjustment.h"

#include "core/model/project_state.h"
#include "core/objects/object_variables.h"
#include "core/queries/ordinates.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lines.h"
#include "core/recompute/stored_rounding.h"
#include "core/state/topcje_state.h"

namespace {
constexpr int8_t outlet_offset_variable = 3;

bool is_main_profile(uint16_t b) { return biezacy_projekt.glowny_profil == static_cast<int32_t>(b); }
} // namespace

void adjust_branch_invert(uint16_t a, uint16_t j, uint16_t b, uint16_t o)
{
    if (is_main_profile(b) || !topcje.cb_CalculateInvertsAccordToMainSection)
        return;
    wezel &outlet = odcinki[b].wezly[o];
    if (topcje.cb_DontCalculateNodeWithManholeObject && outlet.obiekt.toLower() == u"sump")
        return;
    const wezel &joined = odcinki[a].wezly[j];
    const double offset = object_variable_number(outlet_offset_variable, b, o, node_variables, odcinki);
    const bool tee = joined.obiekt.toLower() == u"trójnik";
    const double ka = tee ? 1.0 : odcinki[a].rzedna;
    const double kb = tee ? 1.0 : odcinki[b].rzedna;
    const QString first_value = QStringLiteral("s1");
    const double c = fi(a, j, first_value, odcinki) * ka / 2000.0 + joined.dno.s2 -
                     fi(b, o, first_value, odcinki) * kb / 2000.0 - offset;
    const bool level = outlet.dno.s1 == outlet.dno.s2;
    // An invert that agrees with the one worked out within the rounding of the file keeps
    // its value (core/recompute/stored_rounding.h).
    const double carried = stored_rounding(joined.dno.s2);
    if (o + 1u == odcinki[b].wezly.size() || level)
        keep_unless_moved(outlet.dno.s2, c, carried);
    if (o == 0 || level)
        keep_unless_moved(outlet.dno.s1, c, carried);
    odcinki[b].placed_outlet_id = outlet.id;
}

void adjust_branch_terrain(uint16_t a, uint16_t j, uint16_t b, uint16_t o,
                           RecomputeNameIndex &names)
{
    if (is_main_profile(b) || !topcje.cb_CalculateTerrainAccordToMainSection)
        return;
    // Every column at once: a pass for the terrain alone would be followed by one over
    // every column anyway.
    if (!odcinki[a].zmieniony)
        przelicz(a, false, GridSlot::all(), names);
    const wezel &joined = odcinki[a].wezly[j];
    wezel &outlet = odcinki[b].wezly[o];
    // The copies are entered values, which the file keeps to its digits and the terrain
    // between the branch's nodes is interpolated from: taken as the file keeps them, they
    // interpolate now what the next opening interpolates.
    keep_copy(outlet.ter, as_stored(joined.ter_ef));
    outlet.ter_ef = outlet.ter;
    keep_copy(outlet.terp, as_stored(joined.terp_ef));
    outlet.terp_ef = outlet.terp;
    // As the branch's recomputation fills it: a joined node without design terrain would
    // otherwise empty it at every pass and the recomputation fill it again.
    terrain_proj_from_existing(outlet);
}
