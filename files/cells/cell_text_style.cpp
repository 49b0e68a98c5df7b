#include "files/cells/cell_text_style.h"

#include "core/model/project_state.h"
#include "core/queries/plan_points.h"
#include "core/recompute/recompute_name_index.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/cells/cell_text.h"
#include "platform/colour_text.h"

namespace {

using L = LogicalColumn;

const QColor white(Qt::white);
const QColor grey(Qt::gray);

bool computed_column(L l)
{
    const TopcjeState &t = topcje;
    switch (l) {
    case L::odl: return Form1.rg_ManuallyValueDistance == 0;
    case L::dlug: return Form1.rg_ManuallyValueDistance == 1;
    case L::sflow:
    case L::kol:
    case L::osl:
    case L::user1: return true;
    case L::szer: return t.cb_TrenchWidth && (t.rg_AutoTrenchWidth == 2 || t.cb_AutoTrenchSlope);
    case L::terp: return t.cb_TerrainProj && t.cb_AutoTerrainProjLikeTerrainExist == 1;
    default: break;
    }
    switch (Form1.rg_ManuallyValue) {
    case 0: return l == L::zag || l == L::spad;
    case 1:
        return (l == L::zag && Form1.cb_PipellTerrain) || (l == L::dno && !Form1.cb_CalculateTerrainFromDepth) ||
               l == L::spad;
    case 2: return l == L::dno || l == L::zag;
    default: return false;
    }
}

struct CellPlace {
    uint16_t tab;
    const odcinek &profile;
    const wezel &node;
    int index;
    bool first() const { return index == 0; }
    bool last() const { return index + 1 == static_cast<int>(profile.wezly.size()); }
};

// The end nodes whose kept value is entered, not computed.
void end_nodes(const CellPlace &p, L l, CellStyle &s)
{
    if (Form1.rg_ManuallyValueDistance == 0 && l == L::odl && p.first())
        s.background = white;
    if (Form1.rg_ManuallyValueDistance == 1 && l == L::dlug && p.last())
        s.background = white;
    if (Form1.rg_ManuallyValue == 1 && Form1.cb_PipellTerrain && l == L::zag && p.first())
        s.background = white;
    if (Form1.rg_ManuallyValue == 2 && l == L::dno && p.first())
        s.background = white;
}

const mat_rura_typosz *pipe_system(int32_t index)
{
    const auto &systems = biezacy_projekt.typoszeregi;
    return index >= 0 && static_cast<std::size_t>(index) < systems.size() ? &systems[static_cast<std::size_t>(index)]
                                                                            : nullptr;
}

QColor pipe_system_colour(int32_t index)
{
    const mat_rura_typosz *system = pipe_system(index);
    return system ? platform::colour_to_qcolor(system->dane_dodatkowe.kolor) : white;
}

void pipe_systems(const wezel &w, L l, CellStyle &s)
{
    if (l == L::pipe)
        s.background = w.typosz_idx >= 0 && w.tidx >= 0 ? pipe_system_colour(w.typosz_idx) : white;
    if (l == L::fi) {
        s.bold = w.typosz_idx >= 0 && w.typosz_idx2 >= 0 && pipe_system(w.typosz_idx);
        // A pipe system's colour shows as the text colour of its diameters, except a colour
        // too light to read on the white cell (white, the colour of a new pipe system, left
        // the diameters invisible).
        const QColor colour = s.bold ? pipe_system_colour(w.typosz_idx) : QColor();
        s.foreground = colour.isValid() && colour.lightness() <= 200 ? colour : QColor();
    }
}

// The first node's angle, where the recomputation takes it from the plan: against the
// inner node of another profile that bears its name, or from its own segment.
bool first_angle_from_plan(const CellPlace &p)
{
    const std::vector<wezel> &w = p.profile.wezly;
    if (w.front().wez.isEmpty() || odcinki.size() == 1)
        return first_angle_in_plan(w);
    const std::optional<node_place> joint = last_inner_match_in_project(w.front().wez, p.tab, p.profile.networktype);
    if (!joint)
        return false;
    const std::vector<wezel> &other = odcinki[joint->profile].wezly;
    return first_angle_in_plan(w, &other[joint->node], &other[joint->node + 1u]);
}

// Lengths and angles computed from plan coordinates (plan_points.h).
void from_coordinates(const CellPlace &p, L l, CellStyle &s)
{
    if ((l != L::dlug && l != L::kat) || Form1.rg_ManuallyValueDistance != 0 || !topcje.CalcLengthAngleFromCoords)
        return;
    bool computed = false;
    const std::size_t i = static_cast<std::size_t>(p.index);
    if (p.profile.wezly.size() >= 2 && !p.last()) {
        if (l == L::dlug)
            computed = measured_in_plan(p.node, p.profile.wezly[i + 1]);
        else
            computed = p.first() ? first_angle_from_plan(p) : inner_angle_in_plan(p.profile.wezly, i);
    }
    s.background = computed ? opcja_kolor_tla_automatu : white;
}

struct EnteredValue {
    const dwie_wart *entered = nullptr; // none: not a terrain or line column
    bool interpolated = false;          // the option that interpolates it is on
};

EnteredValue entered_value(const wezel &w, L l)
{
    const TopcjeState &t = topcje;
    switch (l) {
    case L::ter: return {&w.ter, t.cb_InterpolationGroundExists};
    case L::terp: return {&w.terp, t.cb_InterpolationGroundProj};
    case L::lin: return {&w.lin, t.cb_InterpolationLine1};
    case L::lin2: return {&w.lin2, t.cb_InterpolationLine2};
    default: return {};
    }
}

// Terrain and lines not entered show the interpolated value in grey.
void interpolated(const wezel &w, L l, CellStyle &s)
{
    const EnteredValue v = entered_value(w, l);
    if (!v.entered)
        return;
    const bool shown_computed = pusta_para(*v.entered) && v.interpolated;
    s.background = shown_computed ? opcja_kolor_tla_automatu : white;
    s.foreground = shown_computed ? grey : QColor();
}

void design_terrain(const wezel &w, L l, CellStyle &s)
{
    if (l != L::terp || (topcje.cb_TerrainProj && topcje.cb_AutoTerrainProjLikeTerrainExist == 1))
        return;
    s.background = w.terp_ef != w.ter_ef ? kolor_terenu_proj_innego : white;
}

// A summed flow that takes in joined profiles is bold, except at the node where the
// summation starts.
void joined_flow(const CellPlace &p, L l, CellStyle &s)
{
    if (l != L::sflow)
        return;
    const bool inner = p.profile.kierunek_sumowania ? !p.last() : !p.first();
    s.bold = p.node.flow_przylaczy != 0.0 && inner;
}

} // namespace

QColor kolor_kolumny(LogicalColumn l)
{
    return topcje.cb_AutoCalculatedCellColor && computed_column(l) ? opcja_kolor_tla_automatu : white;
}

CellStyle styl_komorki(uint16_t tab, int wez, LogicalColumn l)
{
    CellStyle s;
    s.background = kolor_kolumny(l);
    if (!topcje.cb_AutoCalculatedCellColor || tab >= odcinki.size())
        return s;
    const odcinek &profile = odcinki[tab];
    if (wez < 0 || static_cast<std::size_t>(wez) >= profile.wezly.size())
        return s;
    const CellPlace p{tab, profile, profile.wezly[static_cast<std::size_t>(wez)], wez};
    end_nodes(p, l, s);
    if (l == L::scale)
        s.bold = p.node.scale != 0;
    pipe_systems(p.node, l, s);
    from_coordinates(p, l, s);
    interpolated(p.node, l, s);
    design_terrain(p.node, l, s);
    joined_flow(p, l, s);
    return s;
}
