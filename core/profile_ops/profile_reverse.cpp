/*
 * Reverses a profile in place, then has it recomputed. The node records are turned round first,
 * with segments re-attached from a copy of the old order; the annotations follow by sign changes
 * alone, because they refer to nodes by id and not by index. Cached annotation chainages are
 * refreshed both before and after the recomputation.
 */
#include "core/profile_ops/profile_reverse.h"

#include "core/columns/column_ids.h"
#include "core/model/project_state.h"
#include "core/profile_ops/profile_operations_segment.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/form1_state.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The node records in reverse order; node and segment values are put right afterwards.
void reverse_nodes(std::vector<wezel> &nodes)
{
    // The loop overwrites segment values in `nodes`, so neighbours are read from this untouched
    // copy.
    const std::vector<wezel> old = nodes;
    const std::size_t n = nodes.size();
    std::reverse(nodes.begin(), nodes.end());
    for (std::size_t o = 0; o < n; ++o) {
        wezel &w = nodes[o];
        swap_node_sides(w);
        // Mirrors the chainage: 0, 30, 100 become 0, 70, 100 in the new order.
        w.odl = old.front().odl + old.back().odl - w.odl;
        if (o + 1 < n) {
            // With three nodes, new nodes 0 and 1 are old 2 and 1; the segment between them
            // started at old node 1, which is 3 - 2 - 0.
            copy_segment(w, old[n - 2 - o]);
            turn_segment(w);
        } else {
            copy_segment(w, old[n - 1]);
        }
    }
}

template <typename Annotation>
void turn_distances(std::vector<Annotation> &list)
{
    for (Annotation &a : list)
        a.odleglosc = -a.odleglosc;
}

template <typename Stretch>
void turn_stretches(std::vector<Stretch> &list)
{
    // A stretch is placed by its nearer end, so the length comes off too: distance 5 and length 10
    // cover 5 to 15, and turned they cover -15 to -5, starting at -15.
    for (Stretch &a : list)
        a.odleglosc = -a.odleglosc - a.dlugosc;
}

void turn_annotations(odcinek &o)
{
    turn_distances(o.granice);
    for (granica_opis &g : o.granice)
        std::swap(g.opis_lewy, g.opis_prawy);
    turn_distances(o.rzedne);
    for (rzedne_npm &r : o.rzedne)
        std::swap(r.rzedna1, r.rzedna2);
    turn_stretches(o.opisy_terenu);
    turn_distances(o.kolizje.edit());
    turn_stretches(o.oslonowe);
    turn_distances(o.przekroje);
}

} // namespace

void odwroc_kolejnosc(uint16_t odc_nr)
{
    if (odc_nr >= odcinki.size() || odcinki[odc_nr].wezly.empty())
        return;
    odcinek &o = odcinki[odc_nr];
    reverse_nodes(o.wezly);
    turn_annotations(o);
    o.pl2r_wart = o.pl2r_wart ? 0 : 1;
    if (odc_nr == aktywny_profil) {
        Form1.rb_FlowDirectionLR = o.pl2r_wart != 0;
        Form1.rb_FlowDirectionRL = o.pl2r_wart == 0;
    }
    // The annotations' cached chainages are refreshed before the recomputation too: the
    // terrain lines place the extra ordinates by them.
    odswiez_odl(odc_nr, u'a');
    przelicz(odc_nr, true, GridSlot::all());
    odswiez_odl(odc_nr, u'a');
}
