#include "core/creation/node_creation.h"

#include "core/columns/column_model.h"
#include "core/creation/node_auto_fill.h"
#include "core/model/error_list.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/queries/plan_points.h"
#include "core/records/sentinels.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

std::vector<uint16_t> node_ids(const odcinek &o)
{
    std::vector<uint16_t> ids;
    ids.reserve(o.wezly.size());
    for (const wezel &w : o.wezly)
        ids.push_back(w.id);
    return ids;
}

// A first node without an id gets 1, or the next free id when another node already holds
// 1, so that no two nodes share an id.
void give_first_node_an_id(odcinek &o)
{
    wezel &first = o.wezly.front();
    if (first.id != 0)
        return;
    const bool one_taken = std::any_of(o.wezly.begin() + 1, o.wezly.end(), [](const wezel &w) { return w.id == 1; });
    first.id = one_taken ? next_free_id(node_ids(o)) : 1;
}

// Where the new node goes: the grid cursor's node, kept inside the profile.
std::size_t insertion_index(std::size_t old_count)
{
    const int cursor_node = sg1.Row - sg1.FixedRows;
    return std::size_t(std::clamp<int>(cursor_node, 0, int(old_count)));
}

// A new node stands where it changes no length and no chainage of the nodes around it:
// inserted between two nodes, at the middle of their segment in plan and in chainage,
// with the old length split in halves; before the first node or after the last one, on
// that neighbour's plan point and chainage with no length of its own. So a recompute
// that takes lengths from coordinates finds the same lengths until the user enters values.
// Beside a node without a plan point (plan_points.h) the new node has none either: it
// takes no coordinate its neighbour was given alone, and the middle of a segment to a node
// that stands nowhere is nowhere.
void place_new_node(std::vector<wezel> &w, std::size_t index)
{
    if (w.size() < 2)
        return;
    wezel &fresh = w[index];
    const auto beside = [](const wezel &n) { return n.wspl.whole() ? n.wspl : PlanPoint(); };
    if (index == 0) {
        const wezel &next = w[1];
        fresh.wspl = beside(next);
        fresh.odl = next.odl;
        return;
    }
    wezel &prev = w[index - 1];
    if (index + 1 == w.size()) {
        fresh.wspl = beside(prev);
        fresh.odl = prev.odl + prev.dlug;
        return;
    }
    const wezel &next = w[index + 1];
    const std::optional<Point2D> a = prev.wspl.point();
    const std::optional<Point2D> b = next.wspl.point();
    fresh.wspl = a && b ? PlanPoint::of((a->x + b->x) / 2.0, (a->y + b->y) / 2.0) : PlanPoint();
    const double length = next.odl - prev.odl;
    prev.dlug = length / 2.0;
    fresh.dlug = length - prev.dlug;
    fresh.odl = prev.odl + prev.dlug;
}

// What a segment holds at the middle, where a node inserted into it stands: the invert on
// the pipe's straight line between the segment's ends, and the terrain and design terrain
// in effect there (none where an end of the segment has none).
struct SegmentPoint {
    double invert = 0.0;
    std::optional<double> terrain;
    std::optional<double> design_terrain;
};

std::optional<double> line_at(uint16_t tab, uint8_t mode, double odl, double before, double after)
{
    const double empty = opcja_zero;
    if (before == empty || after == empty)
        return std::nullopt;
    const double v = line_value_at(przygotuj_linie_terenu(tab, mode), odl);
    return v == no_ordinate ? std::nullopt : std::optional(v);
}

// Read before the node goes in, while the profile is as its last recomputation left it.
SegmentPoint segment_middle(uint16_t tab, std::size_t first)
{
    const wezel &a = odcinki[tab].wezly[first];
    const wezel &b = odcinki[tab].wezly[first + 1];
    const double odl = a.odl + (b.odl - a.odl) / 2.0;
    SegmentPoint p;
    p.invert = (a.dno.s2 + b.dno.s1) / 2.0;
    p.terrain = line_at(tab, line_mode::existing_terrain, odl, a.ter_ef.s2, b.ter_ef.s1);
    p.design_terrain = line_at(tab, line_mode::design_terrain, odl, a.terp_ef.s2, b.terp_ef.s1);
    return p;
}

// A node inserted inside a segment splits its pipe: both halves keep the segment's slope
// and pipe (diameter, pipe system, material), and the node stands on the pipe's line with
// the terrain of the segment, whatever value the profile keeps. Terrain that the
// recomputation fills in itself is left to it; the depths are those the kept depth must
// have for the invert to stay on the line.
void put_on_segment_line(odcinek &o, std::size_t index, const SegmentPoint &p)
{
    const wezel &prev = o.wezly[index - 1];
    wezel &fresh = o.wezly[index];
    fresh.spad = prev.spad;
    fresh.fi = prev.fi;
    fresh.tidx = prev.tidx;
    fresh.typosz_idx = prev.typosz_idx;
    fresh.typosz_idx2 = prev.typosz_idx2;
    fresh.mat = prev.mat;
    const double I = p.invert;
    fresh.dno = {I, I};
    if (p.terrain && !topcje.cb_InterpolationGroundExists && !topcje.cb_ExtrapolationGroundExists)
        fresh.ter = fresh.ter_ef = {*p.terrain, *p.terrain};
    if (p.design_terrain && !topcje.cb_InterpolationGroundProj && !topcje.cb_ExtrapolationGroundProj)
        fresh.terp = fresh.terp_ef = {*p.design_terrain, *p.design_terrain};
    const double empty = opcja_zero;
    const double T = p.terrain.value_or(empty);
    const double T8 = p.design_terrain.value_or(empty);
    const double B = topcje.cb_CalculateDepthToProjGroundLevel ? T8 : T;
    fresh.zag = {B - I, B - I};
    fresh.zag_terp = {T8 - I, T8 - I};
    fresh.zag_ter = {T - I, T - I};
}

} // namespace

wezel czysty_wezel()
{
    wezel w;
    const dwie_wart empty{double(opcja_zero), double(opcja_zero)};
    for (dwie_wart *pair : {&w.ter, &w.ter_ef, &w.terp, &w.terp_ef, &w.lin, &w.lin_ef, &w.lin2, &w.lin2_ef})
        *pair = empty;
    w.tidx = -1;
    w.obiekt_idx = -1;
    w.typosz_idx = -1;
    w.typosz_idx2 = -1;
    return w;
}

namespace {

// The id of the node being inserted into o, whose last slot is the new one (id 0): one
// above the largest id of the profile, or the first free one when the largest is the top.
// `largest` keeps the largest id between the insertions of a series, so that a series of
// appended nodes does not read every id again for each node.
uint16_t take_new_id(odcinek &o, std::optional<uint16_t> &largest)
{
    const uint16_t first_before = o.wezly.front().id;
    give_first_node_an_id(o);
    if (o.wezly.size() == 1 || o.wezly.front().id != first_before)
        largest.reset();
    if (!largest) {
        const std::vector<uint16_t> ids = node_ids(o);
        largest = *std::max_element(ids.begin(), ids.end());
    }
    if (*largest < std::numeric_limits<uint16_t>::max())
        return *largest = uint16_t(*largest + 1);
    largest.reset();
    return next_free_id(node_ids(o));
}

bool insert_node(bool na_koncu, bool recompute, std::optional<uint16_t> &largest_id)
{
    // The window's command handler has committed the cell being edited.
    sg1.EditorMode = false;
    if (aktywny_profil >= odcinki.size() || odcinki[aktywny_profil].wezly.size() >= max_nodes_per_profile)
        return false;
    odcinek &o = odcinki[aktywny_profil];
    const std::size_t old_count = o.wezly.size();
    const bool append = na_koncu || old_count == 0;
    const std::size_t index = append ? old_count : insertion_index(old_count);
    const bool inside_segment = !append && index > 0 && index < old_count;
    const std::optional<SegmentPoint> on_line =
        inside_segment ? std::optional(segment_middle(aktywny_profil, index - 1)) : std::nullopt;

    o.wezly.emplace_back(); // a zero slot, id 0
    const uint16_t id = take_new_id(o, largest_id);
    std::rotate(o.wezly.begin() + std::ptrdiff_t(index), o.wezly.end() - 1, o.wezly.end());
    o.wezly[index] = czysty_wezel();
    o.wezly[index].id = id;
    o.opisy_schematu.forget(id); // nothing of a node that once had this id
    error_forget_node(o.idp, id);
    place_new_node(o.wezly, index);

    sg1.RowCount = int(o.wezly.size()) + sg1.FixedRows;
    if (!append)
        sg1.Row = int(index) + sg1.FixedRows;

    const uint16_t tab = aktywny_profil;
    if (index == 0) {
        autouzupelnianie(tab, 0, GridSlot::all(), true);
        project_notifier().notify(&ProjectNotifier::column_colours_changed);
    } else {
        autouzupelnianie(tab, uint16_t(index), GridSlot::all(), false);
        // The options' slope and pipe are for appended nodes.
        if (on_line)
            put_on_segment_line(odcinki[tab], index, *on_line);
    }
    // Linked to its pipe system as an opening links every node, so that what the link
    // gives it (the system's material) is what the saved project gives it when opened.
    tPipeSystem.odswiez_idx_w_odc(int(tab), int(index));
    // The first node of an empty profile is recomputed too: the link has given it its
    // pipe system, whose material (and, with the options for it, an automatic name) it
    // would otherwise take only at the next recomputation of the profile, a look at the
    // profile among them.
    if (recompute)
        przelicz(tab, false, pozycje_kolumn[LogicalColumn::ter]);
    return true;
}

} // namespace

bool wstaw(bool na_koncu) { return wstaw_wezel(na_koncu, true); }

bool wstaw_wezel(bool na_koncu, bool recompute)
{
    std::optional<uint16_t> largest_id;
    return insert_node(na_koncu, recompute, largest_id);
}

std::size_t dopisz_wezly(std::size_t count)
{
    if (aktywny_profil < odcinki.size()) {
        std::vector<wezel> &nodes = odcinki[aktywny_profil].wezly;
        nodes.reserve(std::min(nodes.size() + count, max_nodes_per_profile));
    }
    std::optional<uint16_t> largest_id;
    std::size_t added = 0;
    while (added < count && insert_node(true, false, largest_id))
        ++added;
    return added;
}
