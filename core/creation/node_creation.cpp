#include "core/creation/node_creation.h"

#include "core/columns/column_model.h"
#include "core/creation/node_auto_fill.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"

#include <algorithm>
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

void take_plan_point(wezel &w, double x, double y)
{
    w.wsplx = x;
    w.wsply = y;
}

// A new node stands where it changes no length and no chainage of the nodes around it:
// inserted between two nodes, at the middle of their segment in plan and in chainage,
// with the old length split in halves; before the first node or after the last one, on
// that neighbour's plan point and chainage with no length of its own. So a recompute
// that takes lengths from coordinates finds the same lengths until the user enters values.
void place_new_node(std::vector<wezel> &w, std::size_t index)
{
    if (w.size() < 2)
        return;
    wezel &fresh = w[index];
    if (index == 0) {
        const wezel &next = w[1];
        take_plan_point(fresh, next.wsplx, next.wsply);
        fresh.odl = next.odl;
        return;
    }
    wezel &prev = w[index - 1];
    if (index + 1 == w.size()) {
        take_plan_point(fresh, prev.wsplx, prev.wsply);
        fresh.odl = prev.odl + prev.dlug;
        return;
    }
    const wezel &next = w[index + 1];
    take_plan_point(fresh, (prev.wsplx + next.wsplx) / 2.0, (prev.wsply + next.wsply) / 2.0);
    const double length = next.odl - prev.odl;
    prev.dlug = length / 2.0;
    fresh.dlug = length - prev.dlug;
    fresh.odl = prev.odl + prev.dlug;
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

bool wstaw(bool na_koncu) { return wstaw_wezel(na_koncu, true); }

bool wstaw_wezel(bool na_koncu, bool recompute)
{
    // The window's command handler has committed the cell being edited.
    sg1.EditorMode = false;
    if (aktywny_profil >= odcinki.size() || odcinki[aktywny_profil].wezly.size() >= max_nodes_per_profile)
        return false;
    odcinek &o = odcinki[aktywny_profil];
    const std::size_t old_count = o.wezly.size();
    o.wezly.emplace_back(); // a zero slot, id 0
    give_first_node_an_id(o);
    const uint16_t id = next_free_id(node_ids(o));

    const bool append = na_koncu || old_count == 0;
    const std::size_t index = append ? old_count : insertion_index(old_count);
    std::rotate(o.wezly.begin() + std::ptrdiff_t(index), o.wezly.end() - 1, o.wezly.end());
    o.wezly[index] = czysty_wezel();
    o.wezly[index].id = id;
    o.opisy_schematu.forget(id); // nothing of a node that once had this id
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
        // Inside a segment both halves keep the segment's slope (held by its first node),
        // so that no existing invert moves; the options' slope is for appended nodes.
        if (!append && index + 1 < odcinki[tab].wezly.size())
            odcinki[tab].wezly[index].spad = odcinki[tab].wezly[index - 1].spad;
    }
    if (recompute && odcinki[tab].wezly.size() > 1)
        przelicz(tab, false, pozycje_kolumn[LogicalColumn::ter]);
    return true;
}
